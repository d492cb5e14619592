// One box from start to end on whatever machine twdialog runs on: the
// screen beneath is kept, the screen set up in the colour scheme, the box
// run, and the screen given back as it was, every cell and the cursor
// (with --clear, left cleared instead). An infobox stays on the screen when
// `keepInfobox` says so (DOS, where the screen stays the user's); otherwise
// it is taken down like any box.
#pragma once

#include "message.h"
#include "request.h"

namespace twdialog {

int ShowBox(const Request& request, Store& store, Bytes& answer, Message& why, bool keepInfobox);

}  // namespace twdialog
