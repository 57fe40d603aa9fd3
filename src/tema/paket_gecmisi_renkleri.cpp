#include "tema/paket_gecmisi_renkleri.h"

namespace paket_gecmisi_renkleri {

QColor renk(R r) {
  switch (r) {
    case R::zamanindaZemin:
      return QColor(0xF0FDF4);
    case R::gecZemin:
      return QColor(0xFFF7ED);
    case R::iptalZemin:
      return QColor(0xFEF2F2);
    case R::biraktiZemin:
      return QColor(0xFFFBEB);
    case R::yoldaZemin:
      return QColor(0xEFF6FF);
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
      return QColor(0xDC2626);
    case R::ikinci:
      return QColor(0x71717A);
    case R::iptalYazi:
      return QColor(0xB91C1C);
    case R::kapandiYazi:
      return QColor(0x047857);
    case R::dukkanGecikme:
      return QColor(0x78350F);
    case R::kuryeGecikme:
      return QColor(0xEA580C);
    case R::baslikZemin:
      return QColor(0xFAFAFA);
    case R::cizgi:
      return QColor(0xE4E4E7);
    case R::kenar:
      return QColor(0xD4D4D8);
    case R::saatYazi:
      return QColor(0x52525B);
    case R::soluk:
      return QColor(0xA1A1AA);
    case R::gecSayi:
      return QColor(0xB45309);
    case R::acikYazi:
      return QColor(0xFFFFFF);
    case R::eskiKuryeZemin:
      return QColor(0x3F3F46);
  }
  return {};
}

QString css(R r) { return renk(r).name(QColor::HexRgb).toUpper(); }

QString yariSaydamZemin() { return QStringLiteral("rgba(255,255,255,0.6)"); }

namespace {
struct OlayRengi {
  const char *tur;
  unsigned cizgi;
  unsigned zemin;
};
constexpr OlayRengi olaylar[] = {
    {"geldi", 0x0EA5E9, 0xF0F9FF},         {"ilan", 0xF97316, 0xFFF7ED},
    {"atama", 0x8B5CF6, 0xF5F3FF},         {"alindi", 0x6366F1, 0xEEF2FF},
    {"paketAlindi", 0x6366F1, 0xEEF2FF},   {"yolaCikti", 0x0891B2, 0xECFEFF},
    {"teslimEdildi", 0x059669, 0xECFDF5},  {"birakti", 0xEF4444, 0xFEF2F2},
    {"paketGecKaldi", 0xF59E0B, 0xFFFBEB}, {"dukkanGecKaldi", 0xF59E0B, 0xFFFBEB},
    {"gecDonus", 0xF59E0B, 0xFFFBEB},
};
const OlayRengi *bul(const QString &tur) {
  for (const auto &o : olaylar)
    if (tur == QLatin1String(o.tur)) return &o;
  return nullptr;
}
}  // namespace

QColor olayCizgisi(const QString &tur) {
  const OlayRengi *o = bul(tur);
  return QColor(o ? o->cizgi : 0xA1A1AA);
}

QColor olayZemini(const QString &tur) {
  const OlayRengi *o = bul(tur);
  return QColor(o ? o->zemin : 0xFAFAFA);
}

QColor sonZemini(const QString &durum) {
  if (durum == QLatin1String("teslim")) return QColor(0x059669);
  if (durum == QLatin1String("iptal")) return QColor(0xDC2626);
  return QColor(0x71717A);
}

}  // namespace paket_gecmisi_renkleri
