#pragma once

#include <QString>

// One frame of a walked call stack.
class StackFrame
{
public:
    StackFrame(const void *address, const QString &functionName, const QString &moduleName,
               const QString &sourceFileName, int sourceLineNumber);

    const void *address() const { return m_address; }
    QString functionName() const { return m_functionName; }
    QString moduleName() const { return m_moduleName; }
    QString sourceFileName() const { return m_sourceFileName; }
    int sourceLineNumber() const { return m_sourceLineNumber; }
    bool isNull() const { return m_isNull; }

    // The line of a crash report: "module - function" or "module - 0x...()".
    QString displayText() const;
    QString toString() const;

private:
    const void *m_address;
    QString m_functionName;
    QString m_moduleName;
    QString m_sourceFileName;
    int m_sourceLineNumber;
    bool m_isNull;
};
