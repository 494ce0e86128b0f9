/*
 * Loads the font file once, on the first call, and gives later calls the same family at the
 * desktop's current fixed-pitch size.
 */
#include "platform/qt/fixed_font.h"

#include <QFontDatabase>
#include <QStringList>

QFont FixedPitchFont() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(QUIVALE_FIXED_FONT));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.front();
    }();
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (family.isEmpty()) return desktop;
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // A desktop font sized in pixels reports -1 here; Qt's default size then stays.
    if (desktop.pointSizeF() > 0) font.setPointSizeF(desktop.pointSizeF());
    return font;
}
