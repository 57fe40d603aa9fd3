// The register's cart: its lines, the selected line, the pad text, the
// extra charge and the discount, and the pad keys' edits. Pure; the screen
// (kasa_ekrani.h) draws it and sells it.
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "veri/urunler.h"

namespace kasa_ekrani {

// One cart line; at most one per product id.
struct Satir {
  qint64 urunId = 0;
  QString ad;
  double fiyat = 0;
  double adet = 0;  // above 0; up to three decimals for weighed goods
};

// Halves away from zero at 2 (money) and 3 (quantities) decimals.
double yuvarla2(double x);
double yuvarla3(double x);

class Sepet {
 public:
  QList<Satir> satirlar;
  std::optional<int> secili;
  QString pad;  // at most 14 characters
  double ekUcret = 0;
  double indirim = 0;

  static constexpr int padEnCok = 14;

  // The pad text as a number: "," as the decimal point, unreadable as 0.
  double padSayisi() const;
  // The quantity a product tap adds: the pad number when the pad is set, else 1.
  double eklenecekAdet(std::optional<double> adet) const;
  // Adds the quantity to the product's line (which becomes selected) or a new
  // selected line; clears the pad. Nothing for a quantity of 0 or less.
  bool ekle(const urunler::KasaUrunu &urun, double adet);
  // One pad key except "Barkod" (the screen looks the pad text up).
  void sayiTusu(const QString &tus);
  // A typed digit from the keyboard.
  void rakam(QChar c);
  void geriSil();
  void adetDegistir(int adim, int satir);
  void satirSil(int satir);
  void bosalt();

  double toplam() const;
  bool bos() const;
  Json kalemler() const;
  double adetToplami() const;
};

}  // namespace kasa_ekrani
