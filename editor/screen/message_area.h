// Where the message area lies on a screen, how many of the messages it shows, and when a full
// area stops to let the user read what is about to scroll away.
#pragma once

#include "editor/core/records.h"

namespace pux {

struct MessageArea {
    int first_row = 0;  // the screen's row of its top row, 0-based
    int rows = 0;       // the rows shown, the newest message on the last
    int limit = 0;      // the rows it may take: MSGLINE's count, else all there is room for; one per message at most

    // After the newest of `count` messages: a full area that has pushed older messages out waits for
    // a key once each time it has filled anew.
    bool pauses(int count) const { return limit != 0 && rows == limit && count > rows && count % rows == 1; }
};

// The area for `count` messages at the MSGLINE position (a position from the bottom grows upward
// from its row, any other downward) on a screen of `screen_rows` rows; `msgline_rows` 0 takes all
// the rows there are.
MessageArea message_area(RowPosition msgline, int msgline_rows, int screen_rows, int count);

// The same while an answer of `answer_rows` lines is shown (QUERY of a list): when the area is too
// small for it, the answer takes the rows it needs, starting higher up when the rows below the
// message line are too few, and waits only when even the whole screen cannot hold it.
MessageArea message_area(RowPosition msgline, int msgline_rows, int answer_rows, int screen_rows, int count);

}  // namespace pux
