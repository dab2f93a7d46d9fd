#pragma once

class Form1;
class Form2;

// Where start-up puts the two main windows once both are shown: the sura
// list 3800 twips left of the reader, which stands centred on the screen,
// both at the same top. Where that does not lie inside the screen's work
// area (a small or scaled screen), the two stand side by side inside it
// instead, apart so that neither covers the other, moved as little as it
// takes; the reader is made smaller where it could not stand there whole.
void PlaceMainWindows(Form1 &suraList, Form2 &reader);
