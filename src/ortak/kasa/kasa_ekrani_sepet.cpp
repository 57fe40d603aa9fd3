/*
 * Keeps the cart's edits and sums. The pad keys build up a text in pad; Adet spends it as the
 * selected line's quantity and TL as an extra charge. A product tap reads it through eklenecekAdet
 * and must do so before ekle, which clears it. secili is an index into satirlar, so removing a
 * line resets it.
 */
#include "ortak/kasa/kasa_ekrani_sepet.h"

#include <cmath>

#include "ortak/kasa/kasa_ortak.h"
#include "zemvar/para.h"

namespace kasa_ekrani {

double yuvarla2(double x) { return para::yuvarla(x); }
double yuvarla3(double x) { return para::yuvarla(x, 3); }

double Sepet::padSayisi() const { return para::virgulluOku(pad).value_or(0); }

double Sepet::eklenecekAdet(std::optional<double> adet) const {
  if (adet) return *adet;
  return pad.isEmpty() ? 1 : padSayisi();
}

bool Sepet::ekle(const urunler::KasaUrunu &urun, double adet) {
  // Zero, negatives, NaN and infinity are refused before the pad is cleared, so a refused add
  // leaves the typed text in place.
  if (!(adet > 0) || !std::isfinite(adet)) return false;
  pad.clear();
  const qint64 id = urun.id;
  for (int i = 0; i < satirlar.size(); ++i) {
    if (satirlar[i].urunId == id) {
      satirlar[i].adet += adet;
      secili = i;
      return true;
    }
  }
  Satir s;
  s.urunId = id;
  s.ad = urun.ad;
  s.fiyat = urun.fiyat;
  s.adet = adet;
  satirlar.append(s);
  secili = int(satirlar.size()) - 1;
  return true;
}

void Sepet::rakam(QChar c) { pad = (pad + c).left(padEnCok); }

void Sepet::geriSil() {
  if (!pad.isEmpty()) pad.chop(1);
}

void Sepet::sayiTusu(const QString &tus) {
  if (tus == QStringLiteral("⌫")) {
    geriSil();
  } else if (tus == QLatin1String("C")) {
    pad.clear();
  } else if (tus == QLatin1String("Adet")) {
    // 2,5 then Adet sets the line to 2.5, and 0 then Adet removes it. An empty pad stops here,
    // since it would read as 0 and delete the line.
    if (!secili || *secili < 0 || *secili >= satirlar.size() || pad.isEmpty()) return;
    const double a = padSayisi();
    if (a > 0) {
      satirlar[*secili].adet = a;
    } else {
      satirlar.removeAt(*secili);
      secili.reset();
    }
    pad.clear();
  } else if (tus == QLatin1String("TL")) {
    const double a = yuvarla2(padSayisi());
    if (a > 0) ekUcret = yuvarla2(ekUcret + a);
    pad.clear();
  } else if (tus == QLatin1String(",")) {
    if (!pad.contains(QLatin1Char(','))) rakam(QLatin1Char(','));
  } else if (tus.size() == 1 && tus[0].isDigit()) {
    rakam(tus[0]);
  }
}

void Sepet::adetDegistir(int adim, int satir) {
  if (satir < 0 || satir >= satirlar.size()) return;
  secili = satir;
  // A step that would end below 1 only selects the line: 1 with -1 stays 1, while 0.5 with +1
  // becomes 1.5.
  const double yeni = satirlar[satir].adet + adim;
  if (yeni >= 1) satirlar[satir].adet = yuvarla3(yeni);
}

void Sepet::satirSil(int satir) {
  if (satir < 0 || satir >= satirlar.size()) return;
  satirlar.removeAt(satir);
  secili.reset();
}

void Sepet::bosalt() {
  satirlar.clear();
  ekUcret = 0;
  indirim = 0;
  secili.reset();
  pad.clear();
}

double Sepet::toplam() const {
  double t = 0;
  for (const Satir &s : satirlar) t += s.adet * s.fiyat;
  return t + ekUcret - indirim;
}

bool Sepet::bos() const { return satirlar.isEmpty() && ekUcret == 0; }

Json Sepet::kalemler() const {
  Json l = Json::array();
  for (const Satir &s : satirlar) {
    Json k = Json::object();
    k["urunId"] = s.urunId;
    // Whole quantities go out as integers, 2 rather than 2.0; the bound keeps the cast within
    // qint64.
    if (s.adet == std::floor(s.adet) && s.adet < 1e15)
      k["adet"] = qint64(s.adet);
    else
      k["adet"] = s.adet;
    l.push_back(std::move(k));
  }
  return l;
}

double Sepet::adetToplami() const {
  double t = 0;
  for (const Satir &s : satirlar) t += s.adet;
  return t;
}

}  // namespace kasa_ekrani
