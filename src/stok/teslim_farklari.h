// The delivery differences of the last 60 days: purchase orders whose
// delivery differs from the order or came in parts, the products that came in
// parts, short, too much or wrong, and the receipt lines never matched to a
// stock item, by day. Read once when the view is made; the backend computes
// every figure.
//
// `StokTeslimFarklari` (`teslim_farklari`) reads the differences
// (`stok_arka::teslimFarklariniOku`) once per opening; the line badges and numbers of the phone receipts live
// in `telefon_ortak` (`stok_telefon::etiket`, `stok_telefon::sayiYaz`).
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "stok/stok_arka.h"

class QVBoxLayout;

namespace teslim_farklari {

// "14 Aralık Pazartesi" for the day key "2026-12-14"; empty for no date.
QString gunAdi(const QString &gunAnahtari);

// The difference cell of an ordered item.
struct FarkHucresi {
  QString metin;
  ogeler::Rol rol;
  bool kalin;
};
FarkHucresi farkHucresi(double fark);
FarkHucresi farkHucresi(const Json &fark);

}  // namespace teslim_farklari

class StokTeslimFarklari : public QWidget {
  Q_OBJECT
 public:
  explicit StokTeslimFarklari(QString kod, QWidget *ust = nullptr);

  // The differences read (again: "Yeniden dene" after a failure).
  QCoro::Task<> oku();

  const std::optional<stok_arka::TeslimFarklari> &cevap() const { return cevap_; }
  QString hata() const { return hata_; }
  // Every text shown, top to bottom (tests).
  QStringList metinler() const;

 private:
  void ciz();
  QString kod_;
  std::optional<stok_arka::TeslimFarklari> cevap_;
  QString hata_;
  QVBoxLayout *duzen_ = nullptr;
};
