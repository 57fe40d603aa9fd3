// The root component: the application frame whose home follows the sign-in
// state (the sign-in gate while a user is signed in, the sign-in screen
// otherwise), and the app-wide navigator on which screens such as the
// registration screen are pushed.
#pragma once
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QWidget>
#include <optional>

#include "veri/gozlenen.h"

class GirisEkrani;
class OturumKapisi;

// The refusal text of the last account check, shown by the next sign-in screen.
GozlenenDeger<std::optional<QString>> &oturumHatasi();

// Home at the bottom, pushed routes above it. The home changes beneath the
// routes without disturbing them.
class Gezgin : public QStackedWidget {
  Q_OBJECT
 public:
  explicit Gezgin(QWidget *ust = nullptr);
  QWidget *ev() const { return ev_; }
  void evAyarla(QWidget *yeni);
  void itele(QWidget *rota);
  // Pops the top route when there is one; answers whether it did.
  bool geriAl();
  int rotaSayisi() const { return count() - 1; }

 private:
  QPointer<QWidget> ev_;
  QWidget *evKabi_ = nullptr;
};

namespace tablet_guncelleme {
// The navigator of the whole application (nothing before the root exists).
Gezgin *tabletGezgini();
}  // namespace tablet_guncelleme

class YoneticiUygulamasi : public QWidget {
  Q_OBJECT
 public:
  explicit YoneticiUygulamasi(QWidget *ust = nullptr);
  ~YoneticiUygulamasi() override;

  Gezgin *gezgin() const { return gezgin_; }
  GirisEkrani *girisEkrani() const;
  OturumKapisi *oturumKapisi() const;

 private:
  void oturumDegisti(bool acik);
  void temaDegisti();
  Gezgin *gezgin_ = nullptr;
};
