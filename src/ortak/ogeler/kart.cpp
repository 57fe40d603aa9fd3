// Least form until its own screen lands.
#include "ortak/ogeler/kart.h"

// Without the shared list of business sections nothing is shown.
BolumUstu::BolumUstu(QString anahtar, QWidget *ust) : QWidget(ust), anahtar_(std::move(anahtar)) {
  setObjectName(QStringLiteral("BolumUstu"));
  setFixedHeight(0);
}
