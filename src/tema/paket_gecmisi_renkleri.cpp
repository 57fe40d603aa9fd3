/*
 * Colours package rows, badges and the timeline. Fixed parts are asked for by key through renk()
 * or css(), while timeline events and end strips are chosen by the text that names them. Event
 * kinds are looked up in one table that holds stripe and background side by side, so the two
 * colours of an event stay together. Text that matches nothing gets a neutral colour, not an
 * error.
 */
#include "tema/paket_gecmisi_renkleri.h"

#include "tema/tema.h"

namespace paket_gecmisi_renkleri {

QColor renk(R r) {
  switch (r) {
    case R::zamanindaZemin:
      return QColor(0xF0FDF4);
    case R::gecZemin:
      return QColor(0xFFF7ED);
    case R::iptalZemin:
      return tema::renk(tema::Rol::hataZeminAcik);
    case R::biraktiZemin:
      return tema::renk(tema::Rol::uyariZemin);
    case R::yoldaZemin:
      return tema::renk(tema::Rol::bilgiZemin);
    case R::baskaZemin:
      return QColor(0xEDE9FE);
    case R::baskaYazi:
      return QColor(0x4C1D95);
    case R::ilanZemin:
      return QColor(0xFFEDD5);
    case R::ilanYazi:
      return QColor(0x7C2D12);
    case R::anaZemin:
      return QColor(0xD1FAE5);
    case R::anaYazi:
      return QColor(0x065F46);
    case R::yanZemin:
      return QColor(0xFEF3C7);
    case R::yanYazi:
      return QColor(0x92400E);
    case R::hata:
      return tema::renk(tema::Rol::hata);
    case R::ikinci:
      return tema::renk(tema::Rol::metinIkincil);
    case R::iptalYazi:
      return tema::renk(tema::Rol::hataKoyu);
    case R::kapandiYazi:
      return tema::renk(tema::Rol::basariKoyu);
    case R::dukkanGecikme:
      return QColor(0x78350F);
    case R::kuryeGecikme:
      return QColor(0xEA580C);
    case R::baslikZemin:
      return tema::renk(tema::Rol::zeminAcik);
    case R::cizgi:
      return tema::renk(tema::Rol::kenar);
    case R::kenar:
      return tema::renk(tema::Rol::kenarKoyu);
    case R::saatYazi:
      return tema::renk(tema::Rol::metinOrta);
    case R::soluk:
      return tema::renk(tema::Rol::metinSonuk);
    case R::gecSayi:
      return tema::renk(tema::Rol::uyariKoyu);
    case R::acikYazi:
      return QColor(0xFFFFFF);
    case R::eskiKuryeZemin:
      return tema::renk(tema::Rol::metinKoyu);
  }
  // Not reached by any key of the enum, since each has a case above; a new key needs one too, or
  // it gets an invalid colour.
  return {};
}

// The alpha is not written, so a translucent colour would come out opaque here.
QString css(R r) { return renk(r).name(QColor::HexRgb).toUpper(); }

// Written out as text because css() cannot express its 60 % opacity.
QString yariSaydamZemin() { return QStringLiteral("rgba(255,255,255,0.6)"); }

namespace {
// One event kind with its stripe and background as 0xRRGGBB; QColor's constructor makes them
// opaque.
struct OlayRengi {
  const char *tur;
  unsigned cizgi;
  unsigned zemin;
};
// The three late kinds share one amber pair, and "alindi" and "paketAlindi" share one indigo pair,
// so a change to either look must be made in each of its rows.
constexpr OlayRengi olaylar[] = {
    {"geldi", 0x0EA5E9, 0xF0F9FF},         {"ilan", 0xF97316, 0xFFF7ED},
    {"atama", 0x8B5CF6, 0xF5F3FF},         {"alindi", 0x6366F1, 0xEEF2FF},
    {"paketAlindi", 0x6366F1, 0xEEF2FF},   {"yolaCikti", 0x0891B2, 0xECFEFF},
    {"teslimEdildi", 0x059669, 0xECFDF5},  {"birakti", 0xEF4444, 0xFEF2F2},
    {"paketGecKaldi", 0xF59E0B, 0xFFFBEB}, {"dukkanGecKaldi", 0xF59E0B, 0xFFFBEB},
    {"gecDonus", 0xF59E0B, 0xFFFBEB},
};
// Compares the whole text, case included, and returns a pointer into the constant table, which
// stays valid for the program's life. The result is null for an unlisted kind, so callers must
// test it.
const OlayRengi *bul(const QString &tur) {
  for (const auto &o : olaylar)
    if (tur == QLatin1String(o.tur)) return &o;
  return nullptr;
}
}  // namespace

QColor olayCizgisi(const QString &tur) {
  const OlayRengi *o = bul(tur);
  // "teslimEdildi" gives the green 0x059669; an unlisted kind gives mid grey.
  return QColor(o ? o->cizgi : 0xA1A1AA);
}

QColor olayZemini(const QString &tur) {
  const OlayRengi *o = bul(tur);
  // The fallback is a near-white grey that goes with the grey stripe of olayCizgisi().
  return QColor(o ? o->zemin : 0xFAFAFA);
}

QColor sonZemini(const QString &durum) {
  // These are end states, not the table's event kinds: "teslimEdildi" would not match here and
  // would get the secondary text colour.
  if (durum == QLatin1String("teslim")) return tema::renk(tema::Rol::basariVurgu);
  if (durum == QLatin1String("iptal")) return tema::renk(tema::Rol::hata);
  return tema::renk(tema::Rol::metinIkincil);
}

}  // namespace paket_gecmisi_renkleri
