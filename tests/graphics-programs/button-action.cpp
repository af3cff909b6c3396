// Opens the window "buttons", 300 by 200, with the buttons "OK" at (40, 60)
// and "Cancel" at (160, 60), each 100 by 40; waits for a button to fire
// (clicks elsewhere are skipped) and prints "action <command> from <the
// button that is its source>".
#include <iostream>
#include <string>

#include "support/events.h"
#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    GWindow window(300, 200);
    window.setWindowTitle("buttons");
    GButton ok("OK");
    ok.setBounds(40, 60, 100, 40);
    GButton cancel("Cancel");
    cancel.setBounds(160, 60, 100, 40);
    window.add(&ok);
    window.add(&cancel);

    GActionEvent action;
    waitForClick(action);
    std::string source = action.getSource() == &ok       ? "OK"
                         : action.getSource() == &cancel ? "Cancel"
                                                         : "an unknown source";
    std::cout << "action " << action.getActionCommand() << " from " << source << std::endl;
    return 0;
}
