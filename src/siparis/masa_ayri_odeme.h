// Paying a table's open bill line by line: the lines paid for are ticked
// (possibly only some pieces of a line), each payment has its own kind, and
// the payment that settles the rest closes the table.
//
// `masa_ayri_odeme` (table paid line by line; a failed read keeps the bill
// shown and never shows a settled table), `kasa_num` (quick sale "Num": a saved
// sale is never sent again by the same dialog), `paket_odeme`.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_arka.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TstOdeme;

namespace siparisler::detail {

using siparis_arka::AcikHesap;
// Line position → chosen quantity, in the order the lines were first chosen.
using Secim = QList<QPair<int, qint64>>;
bool seciliMi(const Secim &s, int i);
qint64 secilenAdet(const Secim &s, int i);
void secimYaz(Secim &s, int i, qint64 adet);
double kalanToplam(const AcikHesap &h);
double secilenToplam(const AcikHesap &h, const Secim &s);
// No line chosen, or every line with its full quantity.
bool kalaniKapatir(const AcikHesap &h, const Secim &s);
// The lines to pay: the chosen ones with their chosen quantity, or with none
// chosen every line as it stands.
QList<siparis_arka::OdenenKalem> secilen(const AcikHesap &h, const Secim &s);
QString odeDugmesi(const AcikHesap &h, const Secim &s, const std::optional<QString> &sekil);

class MasaAyriOdeme : public QFrame {
  Q_OBJECT
 public:
  // `urunler`: the products for order entry (maps with "id" and "kategori").
  MasaAyriOdeme(QString firma, qint64 masaId, QString masaAdi, Json urunler, std::function<void()> yenidenOku,
                std::function<void()> kapat, QWidget *ust = nullptr);

 private:
  friend class ::TstOdeme;
  void ciz();
  // The parts of the panel: the title row, the list of the bill (a status
  // text, or the lines in their category boxes), one line, and the payment
  // part under the list.
  QHBoxLayout *baslikSatiri(QWidget *g);
  QWidget *hesapListesi(QWidget *g);
  QWidget *grupKutusu(const QString &grup, const QList<int> &satirlar, QWidget *liste);
  QWidget *kalemSatiri(int i, QWidget *kutu);
  void odemeBolumu(QWidget *g, QVBoxLayout *d);
  QCoro::Task<> oku();
  QCoro::Task<> ode();

  QString firma_;
  qint64 masaId_;
  QString masaAdi_;
  Json urunler_;
  std::function<void()> yenidenOku_, kapat_;
  QStringList sekiller_{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
  std::optional<AcikHesap> hesap_;
  bool yuklendi_ = false, bitti_ = false, mesgul_ = false;
  Secim secim_;
  std::optional<QString> sekil_;
  QString hata_;
  QString okumaHatasi_;
  double buradaOdenen_ = 0;
  QVBoxLayout *kok_ = nullptr;
  QWidget *govde_ = nullptr;
};

}  // namespace siparisler::detail
