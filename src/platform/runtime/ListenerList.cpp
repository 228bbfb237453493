/*
 * Builds one trace line for what a listener threw; a null exception pointer means it was not a
 * std::exception and has no message.
 */
#include "platform/runtime/ListenerList.h"

#include <string>

#include "platform/runtime/Trace.h"

namespace platform::runtime {

void traceListenerError(std::string_view kind, std::string_view name, const std::exception* e) {
  std::string line(kind);
  line += " error";
  if (!name.empty()) {
    line += ": ";
    line += name;
  }
  if (e) {
    line += ": ";
    line += e->what();
  } else {
    line += ": unknown exception";
  }
  trace(line);
}

}  // namespace platform::runtime
