// Prints the bounds and font metrics the back end reports for labels, one
// line for each font and text: "font|text: x y width height ascent descent",
// every label at (20, 50). Then draws one label in the window "label" and
// prints its bounds as "drawn: x y width height".
#include <iostream>
#include <string>

#include "support/main.h"
#include "support/objects.h"
#include "support/window.h"

int Main() {
    for (const char* font : {"SansSerif-plain-12", "SansSerif-plain-24", "Monospaced-bold-16"}) {
        for (const char* text : {"i", "Hi", "Hi there, world"}) {
            GLabel label(text, 20, 50);
            label.setFont(font);
            GRectangle bounds = label.getBounds();
            std::cout << font << "|" << text << ": " << bounds.getX() << " " << bounds.getY() << " "
                      << bounds.getWidth() << " " << bounds.getHeight() << " "
                      << label.getFontAscent() << " " << label.getFontDescent() << std::endl;
        }
    }

    GWindow window(300, 100);
    window.setWindowTitle("label");
    GLabel label("Hello, world", 20, 60);
    label.setFont("Serif-bold-24");
    window.add(&label);
    GRectangle bounds = label.getBounds();
    std::cout << "drawn: " << bounds.getX() << " " << bounds.getY() << " " << bounds.getWidth()
              << " " << bounds.getHeight() << std::endl;
    window.close();
    return 0;
}
