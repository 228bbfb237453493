/*
 * Keeps the one shared EventReport, built on the first instance() call.
 */
#include "client/EventReport.h"

namespace quorvel {

EventReport& EventReport::instance() {
  static EventReport report;
  return report;
}

}  // namespace quorvel
