/*
 * Gives the application's state and announces its changes: the platform's changes and a state set
 * by hand both end in gec(), which drops repeats and sends the resume signal after the general
 * one.
 */
#include "platform/yasam_dongusu.h"

#include <QGuiApplication>

YasamDongusu &YasamDongusu::ortak() {
  static YasamDongusu *tek = new YasamDongusu();
  return *tek;
}

YasamDongusu::YasamDongusu(QObject *ust) : QObject(ust) {
  if (auto *uygulama = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    platform_ = QGuiApplication::applicationState();
    connect(uygulama, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState d) {
      // Qt already reports the new state here, so the old one comes from the stored copy, which is
      // kept current even while a set state hides it.
      const Qt::ApplicationState onceki = platform_;
      platform_ = d;
      if (!ayarlanan_) gec(onceki, d);
    });
  }
}

Qt::ApplicationState YasamDongusu::durum() const {
  if (ayarlanan_) return *ayarlanan_;
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    return QGuiApplication::applicationState();
  return Qt::ApplicationActive;
}

bool YasamDongusu::arkaPlanda() const {
  const Qt::ApplicationState d = durum();
  return d == Qt::ApplicationHidden || d == Qt::ApplicationSuspended;
}

void YasamDongusu::durumAyarla(std::optional<Qt::ApplicationState> d) {
  // Read before the assignment, since durum() answers from ayarlanan_.
  const Qt::ApplicationState onceki = durum();
  ayarlanan_ = d;
  gec(onceki, durum());
}

void YasamDongusu::gec(Qt::ApplicationState onceki, Qt::ApplicationState yeni) {
  if (onceki == yeni) return;
  Q_EMIT degisti(yeni);
  if (yeni == Qt::ApplicationActive) Q_EMIT devamEtti();
}
