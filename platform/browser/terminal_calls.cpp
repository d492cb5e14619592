// The terminal front end's own calls, answered by the page: a host written
// for the terminal (terminal::Start with its options first) runs unchanged
// in the browser, the page standing in for the terminal.
#include <platform/terminal/terminal.h>

#include "browser.h"

namespace textwin::terminal {

bool Start(const Options& options) {
  browser::Options page;
  page.Rows = options.Rows;
  page.Mono = options.Mono;
  browser::PowerOn(page);
  return true;
}

void Present() { browser::Present(); }

void Stop() { browser::Present(); }

// Nothing goes to a terminal here.
OutputCounts Counts() { return {}; }

}  // namespace textwin::terminal
