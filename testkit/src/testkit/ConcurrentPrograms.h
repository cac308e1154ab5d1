#pragma once

#include <QString>

namespace testkit {

// Starts copies of a helper program at once and waits for each: every copy must exit
// normally with 0 and print no leak report. Races at exit show in a good share of such
// runs; the first failing copy is reported, with what it printed. Use it under
// ASSERT_NO_FATAL_FAILURE.
void expectCleanExitsOfProgramsAtOnce(const QString &program, int programsAtOnce);

} // namespace testkit
