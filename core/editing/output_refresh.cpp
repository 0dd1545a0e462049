#include "editing/output_refresh.h"

namespace gvl {

void findOutputsAgain(Circuit &)
{
    // Output discovery is not part of the build yet.
}

}  // namespace gvl
