#pragma once
// `kiravel run`: one tool of the add-in run on a real workbook file, in one command line.
//
//   kiravel run BOOK.xlsx --select RANGE --command CAPTION [--command CAPTION ...]
//               [--sheet NAME] [--dialog ACTIONS] [--answer BUTTON] [--input TEXT] ... -o OUT.xlsx
//
// The workbook is opened in the simulated Excel, RANGE selected on the sheet (the active one
// unless --sheet names another), and the menu button clicked (several --command give the path
// through sub-popups). Whatever the tool shows is answered from the --dialog (a JSON list of
// dialog actions, as a scenario's dialog step holds), --answer and --input options in the order
// given; once they are used up, a dialog is confirmed with its OK button (cmdOK) as it comes up
// with the stored settings and defaults, a message box takes its default button and an input
// box is cancelled. Message boxes are printed on standard output as a person reads them, the
// status bar's progress on standard error; the workbook is saved to OUT.xlsx at the end.
//
// Exit status: 0 saved; 1 the tool stopped on something the options do not answer (nothing is
// saved); 2 bad options or a file that cannot be read.

namespace player {

int RunCommand(int argc, const char* const* argv);

}  // namespace player
