#pragma once

namespace benchapp {

// bench_app --start-probe [file]: starts the program in this process as its main()
// does (a new copy, the file on its command line), and writes "shown" on standard
// output once the window (and the file's page) is on the screen with nothing left to
// do, then runs on as the program does. The start benchmarks run it, time it until it
// is quiet and end it.
int RunStartProbe(int argc, char** argv);

// Ends the program that the window benchmarks started in this process, if they did.
void EndMainWindow();

}  // namespace benchapp
