#pragma once
// The whole application behind main(): the command line in, an exit status
// out. Nothing it meets aborts: every error becomes one line on standard
// error.
namespace gg {

// Runs what the command line asks for. Returns 0 when it went as asked, 1
// when a run failed (an expectation, a file that could not be written,
// progress that could not be saved), 2 for a bad command line or input.
int runApplication(int argc, char** argv);

} // namespace gg
