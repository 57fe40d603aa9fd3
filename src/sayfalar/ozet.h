// The panel's first page ("/panel"): it reads the business profile once and
// opens a restaurant or a shelf shop in its register; the register's "Özet"
// key leaves it for the day summary, whose "🧾 Kasaya git ›" key brings a
// fresh register back. Other businesses get their day at once.
//
// `sayfalar/ozet` reads the profile once; a shelf shop opens in the register,
// whose "Özet" key leaves it for the day summary placeholder and "🧾 Kasaya git
// ›" returns.
//
// `OzetSayfasi` picks the page by kind: "kurye_firma", the registers
// ("restoran" → `RestoranKasa`, shelf kinds → `KasaEkrani`) with the "Günün
// özeti" way out, other kinds under "Bugün", else the courier summary's place;
// each day page starts with the open manager shifts card (`AcikVardiyalar`,
// `ortak/ekip/mudur_mesaileri`, keyed "vardiya" + code). The code gate's
// opening it reads and clears (`kod_kapisi::kodKapisiAcilisi`, `gecerliAcilis`,
// `mesaiBitir`) is `veri/kod_kapisi_acilisi`; the gate overlay `KodKapisi`
// stays in `ekranlar`.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"
#include "veri/isletme_profili.h"

class QVBoxLayout;
class RestoranKasa;

namespace ozet_sayfasi {
// The restaurant register with the pages of this layer that it embeds (the
// table plan).
RestoranKasa *restoranKasasi(const QString &kod, const QString &ad, std::function<void()> geri, QWidget *ust);
}  // namespace ozet_sayfasi

class OzetSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit OzetSayfasi(const Isletme &isletme, QWidget *ust = nullptr);

 private:
  friend class TstOzet;
  friend class TstRestoranKasa;
  void ciz();
  void kasayaGit();
  void geri();
  QWidget *baslik(const QString &metin, QWidget *sag, QWidget *ust);
  QWidget *liste(const QList<QWidget *> &ogeler);

  Isletme isletme_;
  bool yuklendi_ = false;
  std::optional<IsletmeProfili> profil_;
  bool kasaKipi_ = true;  // not stored: a new page starts in the register again
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> icerik_;
};
