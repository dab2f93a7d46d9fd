#pragma once

#include "windowparts/windowslot.h"

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class frmAbout;

// The program's six windows, each reached by name from any handler:
// forms().Form1->List1, forms().Form2->RichTextBox1, ...
// Include the window's own header to use its members.
struct Forms {
    WindowSlot<::Form1> Form1;
    WindowSlot<::Form2> Form2;
    WindowSlot<::Form3> Form3;
    WindowSlot<::Form4> Form4;
    WindowSlot<::Form5> Form5;
    WindowSlot<::frmAbout> frmAbout;

    // Lets every window go without running its handlers (end of program).
    void discardAll()
    {
        frmAbout.discard();
        Form5.discard();
        Form4.discard();
        Form3.discard();
        Form2.discard();
        Form1.discard();
    }
};

Forms &forms();
