// The colours of the panel's notices and warning strips (amber delays and
// device band, red alarm and returns, blue reservation cards). They carry a
// meaning and are the same in every theme. Style sheets name them as
// "$ad" ("background:$amberZemin;"); stil() puts the colours in.
#pragma once
#include <QColor>
#include <QString>

class QWidget;

namespace panel_uyari_renkleri {

// The colour of `ad`; opaque black for an unknown name.
QColor renk(const QString &ad);
// `sablon` with every "$ad" replaced by its colour.
QString stil(const QString &sablon);
// setStyleSheet(stil(sablon)).
void stilVer(QWidget *w, const QString &sablon);

}  // namespace panel_uyari_renkleri
