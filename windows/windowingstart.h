#pragma once

// Qt reports a windowing system it cannot reach, such as no display at all,
// in several lines and then aborts the program. Around the making of the
// application object, Qt's messages are held back: if the windowing system
// fails to start, the program says why in one line and ends with status 1;
// if it starts, the held messages are passed on as Qt would have shown them.
namespace WindowingStart {
void holdMessages();
void passMessagesOn();
}
