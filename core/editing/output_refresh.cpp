#include "editing/output_refresh.h"

#include "engine/output_discovery.h"

namespace gvl {

void findOutputsAgain(Circuit &k)
{
    // The messages of a refused sixteenth output reach the view by themselves.
    findOutputs(k);
}

}  // namespace gvl
