#pragma once

// The `blockpuzzle` executable: reads the command line, sets up the data
// folder, the preference store, the device and the window, registers the
// scenes and runs the frame loop until the game quits. Answers the exit
// status: 0 on a normal quit, 1 when something needed is missing (a
// display, the data folder, tables the checker accepts) or the data folder is in
// use by another copy, 2 on a bad command line or script.
namespace App {

int Run(int argc, char** argv);

} // namespace App
