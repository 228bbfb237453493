/*
 * Supplies the body of Util's one non-template method, which does nothing.
 */
#include "client/utils/Util.h"

namespace quorvel::utils {

void Util::clearmemory() {}

}  // namespace quorvel::utils
