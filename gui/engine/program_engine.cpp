/*
 * Hands every caller the same engine, built on the first call.
 */
#include "engine/program_engine.h"

namespace gvl::gui {

gvl::Engine &programEngine()
{
    static gvl::Engine engine;
    return engine;
}

}  // namespace gvl::gui
