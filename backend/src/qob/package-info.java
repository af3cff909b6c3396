/**
 * The display back end: one package, every class but {@link qob.Main} private to it,
 * in these groups, which Main joins.
 *
 * <ul>
 * <li><b>Wire</b>: the bytes and lines both sides write. {@code Bytes}, {@code LineReader},
 * {@code Protocol} (the one writer of replies), {@code Wire} (numbers and value answers),
 * {@code EventLines}, {@code Log}. Imports no windowing classes.</li>
 * <li><b>Commands</b>: one table drives parsing and dispatch. {@code Vocabulary},
 * {@code Signature}, {@code Kind}, {@code Answer}, {@code CommandParser}, {@code Command},
 * {@code CommandException}, {@code Dispatcher}, {@code Backend} (the reader thread and the
 * command thread), and the handlers of each group of commands: {@code ObjectCommands},
 * {@code WindowCommands}, {@code ConsoleCommands}, {@code TimerCommands},
 * {@code WaitCommands}, {@code SoundCommands}.</li>
 * <li><b>Scene</b>: the graphical objects by id and how they paint. {@code Scene},
 * {@code Item}, {@code Shapes}, {@code Compound}, {@code Label}, {@code Button},
 * {@code Picture}, {@code Style}, {@code Stamps}, {@code PaintList} (what a window paints, copied
 * under the lock and painted without it), {@code PictureMemory},
 * {@code PendingEvents} (input waiting for the program), {@code Snapshots}.</li>
 * <li><b>Windows</b>: a scene's windows on a screen or off it. {@code GraphicsWindow},
 * {@code WindowFrame}, {@code Display} (whether there is a screen).</li>
 * <li><b>Console</b>: the program's standard streams. {@code Console}, {@code ConsoleMode},
 * {@code TerminalConsole}, {@code WindowConsole} and {@code OutputHandOff}, which takes
 * the output from the command thread to the window's thread.</li>
 * <li><b>Script</b>: a simulated user and its clock. {@code EventScript} (reading the
 * script), {@code ScriptPlayer}, {@code ScriptTime}.</li>
 * <li><b>Web display</b>: windows and the console shown in a browser page instead of on a
 * screen.</li>
 * </ul>
 */
package qob;
