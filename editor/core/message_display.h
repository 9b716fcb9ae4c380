// The message area on the terminal while commands run: each message shows at once, over what the
// terminal shows, and a full area waits for a key before older messages scroll away.
#pragma once

namespace pux {

class Editor;

// Shows the messages on the terminal now. When the area has filled anew it waits for a key: SPACE
// halts the running macro and gives 111, any other key 0. Nothing is drawn before the screen was
// first painted or while a macro's output has the terminal; the next paint shows the messages then.
int display_messages(Editor& editor);

}  // namespace pux
