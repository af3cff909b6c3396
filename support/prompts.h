/// @file
/// Questions on the console that a wrong answer cannot fool: each asks again
/// until the answer is of the right kind.
///
/// A prompt is written on the standard output, and the answer is one line of
/// the standard input. An answer of the wrong kind is answered with one line
/// that says what is wanted, and the question is asked again. When the input
/// ends before an answer (Ctrl-D, or the end of a file given as input), the
/// function raises an error that names the prompt; it never loops.
///
/// They work alike in the console window, on a terminal and with the input
/// redirected from a file: when the answer did not come from the keyboard of
/// the console it is shown, once, after the prompt, so that what the program
/// printed reads as a conversation.
///
/// @code
/// int age = readInteger("How old are you? ", 0, 150);
/// double height = readReal("Your height in metres: ");
/// std::string name = readLine("Your name: ");
/// if (readYesOrNo("Shall I greet you? ")) std::cout << "Hello, " << name << std::endl;
/// @endcode
#ifndef SUPPORT_PROMPTS_H
#define SUPPORT_PROMPTS_H

#include <string>

/// Asks for a whole number, as "42" or " -7 ", until one is given. The line
/// after a wrong answer is "Please enter a whole number.". The end of the
/// input raises "readInteger: the input ended before an answer to \"" +
/// prompt + "\"".
int readInteger(const std::string& prompt = "");
/// As readInteger(prompt), with reprompt as the line after a wrong answer.
int readInteger(const std::string& prompt, const std::string& reprompt);
/// Asks for a whole number from low to high, both included. The line after a
/// wrong answer is "Please enter a whole number from 1 to 10." (for low 1
/// and high 10); a low above high raises "readInteger: no number lies from
/// 10 to 1".
/// @code
/// int month = readInteger("Month (1-12): ", 1, 12);
/// @endcode
int readInteger(const std::string& prompt, int low, int high);
/// As readInteger(prompt, low, high), with reprompt as the line after a wrong
/// answer.
int readInteger(const std::string& prompt, int low, int high, const std::string& reprompt);

/// Asks for a number, as "2.5", "-1e3" or "7", until one is given; infinities
/// and NaN are refused. The line after a wrong answer is "Please enter a
/// number.". The end of the input raises "readReal: the input ended before
/// an answer to \"" + prompt + "\"".
double readReal(const std::string& prompt = "");
/// As readReal(prompt), with reprompt as the line after a wrong answer.
double readReal(const std::string& prompt, const std::string& reprompt);
/// Asks for a number from low to high, both included. The line after a wrong
/// answer is "Please enter a number from 0 to 1." (for low 0 and high 1); a
/// low above high raises "readReal: no number lies from 1 to 0".
double readReal(const std::string& prompt, double low, double high);
/// As readReal(prompt, low, high), with reprompt as the line after a wrong
/// answer.
double readReal(const std::string& prompt, double low, double high, const std::string& reprompt);

/// Asks for a line of text and answers it as typed, without its line end;
/// an empty line is an answer. The end of the input raises "readLine: the
/// input ended before an answer to \"" + prompt + "\"".
std::string readLine(const std::string& prompt = "");

/// Asks a question answered by yes or no: "y", "yes", "n" or "no", in any
/// case, blanks around them allowed. The line after a wrong answer is
/// "Please answer yes or no.". The end of the input raises "readYesOrNo: the
/// input ended before an answer to \"" + prompt + "\"".
/// @code
/// int games = 1;
/// while (readYesOrNo("Play again? ")) games++;
/// std::cout << games << " games" << std::endl;
/// @endcode
bool readYesOrNo(const std::string& prompt = "");
/// As readYesOrNo(prompt), with reprompt as the line after a wrong answer.
bool readYesOrNo(const std::string& prompt, const std::string& reprompt);

#endif
