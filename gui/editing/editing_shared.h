#pragma once
// What the files of the editing controller share: the captions of its
// messages, the tool-box buttons they press and release by number, the
// pointer pictures.

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QString>

#include "app/images.h"
#include "app/wait_cursor.h"

namespace gvl::gui::editing {

inline const QString kTitle = QStringLiteral("GRAVELUNE");
inline const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");

// Tool-box buttons by index.
inline constexpr int kChipsButton = 10;
inline constexpr int kLinkButton = 16;
inline constexpr int kWireButton = 15;
inline constexpr int kEraseButton = 18;

// Pointer picture n of Imapoint, made once.
inline const QCursor &pointer(int n)
{
    static QHash<int, QCursor> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.insert(n, Images::pointer(n));
    return it.value();
}

}  // namespace gvl::gui::editing
