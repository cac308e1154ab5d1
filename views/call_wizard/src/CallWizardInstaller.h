#pragma once

// Makes CallWizard::popup open this module's wizard; the composition root calls it once.
class CallWizardInstaller
{
public:
    static void install();
};
