/*
 * Maps a part image to the help topic that what's-this mode shows for it. A gate reads its type
 * from the circuit and then looks the type up in a topic table; each other listed kind has a fixed
 * topic, and any kind not listed gives 0.
 */
#include "editing/whats_this_topics.h"

#include <array>

#include "board/circuit.h"
#include "editing/tool_codes.h"

namespace gvl::gui {

int helpTopicOfImage(const gvl::Circuit &circuit, gvl::ImageKind kind, int index)
{
    // By gate type: ET 5, ET-NON 6, OU 7, OU-NON 8, OU EXCLUSIF 9, OU-NON EXCLUSIF 10, OUI 3, NON 4.
    constexpr std::array<int, kGateTypeCount + 1> kGateTopics{0, 5, 6, 7, 8, 9, 10, 3, 4};
    switch (kind) {
    case gvl::ImageKind::Porte: {
        // An index outside 0..kMaxPartIndex reads no type and gives topic 0. For example, a gate
        // of type 7 maps to kGateTopics[7] = 3.
        const int type = index >= 0 && index <= kMaxPartIndex ? circuit.gateTypeOf[index] : 0;
        // Slot 0 of the table is never read, since only types 1..kGateTypeCount reach it.
        return type >= 1 && type <= kGateTypeCount ? kGateTopics[type] : 0;
    }
    case gvl::ImageKind::Diode: return 33;
    case gvl::ImageKind::Co: return 34;
    case gvl::ImageKind::Afficheur: return 11;
    case gvl::ImageKind::Decodeur: return 12;
    case gvl::ImageKind::Adition2: return 13;
    case gvl::ImageKind::Adition4: return 14;
    case gvl::ImageKind::Vcc: return 36;
    case gvl::ImageKind::Mas: return 35;
    case gvl::ImageKind::ChipsEt3: return 29;
    case gvl::ImageKind::ChipsOu3: return 31;
    case gvl::ImageKind::ChipsEt4: return 30;
    case gvl::ImageKind::ChipsOu4: return 32;
    case gvl::ImageKind::Adition1: return 100;
    // Every kind not listed above, such as a segment image, has no topic.
    default: return 0;
    }
}

}  // namespace gvl::gui
