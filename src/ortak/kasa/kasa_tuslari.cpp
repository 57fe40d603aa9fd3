// Least form until its own screen lands.
#include "ortak/kasa/kasa_tuslari.h"

#include <QGraphicsOpacityEffect>

KasaTusu::KasaTusu(const QString &etiket, std::function<void()> eylem, const QColor &zemin, const QColor &yazi,
                   int yukseklik, int boyut, const QString &ipucu, QWidget *ust)
    : QPushButton(etiket, ust) {
  setMinimumHeight(yukseklik);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  if (!ipucu.isEmpty()) setToolTip(ipucu);
  setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:12px;"
                               "font-size:%3px;font-weight:600;padding:4px 10px;}")
                    .arg(zemin.name(QColor::HexRgb), yazi.name(QColor::HexRgb))
                    .arg(boyut));
  connect(this, &QPushButton::clicked, this, [this] {
    if (eylem_) {
      auto e = eylem_;  // the action may replace the key
      e();
    }
  });
  eylemAyarla(std::move(eylem));
}

void KasaTusu::eylemAyarla(std::function<void()> eylem) {
  eylem_ = std::move(eylem);
  setEnabled(static_cast<bool>(eylem_));
  auto *etki = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
  if (!eylem_) {
    if (!etki) {
      etki = new QGraphicsOpacityEffect(this);
      setGraphicsEffect(etki);
    }
    etki->setOpacity(0.4);
  } else if (etki) {
    setGraphicsEffect(nullptr);
  }
}
