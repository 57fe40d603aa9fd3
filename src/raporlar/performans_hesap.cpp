#include "raporlar/performans_hesap.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "ortak/ekip/ekip_ortak.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/para.h"

namespace performans {

namespace {
std::function<QDateTime()> &saatIslevi() {
  static std::function<QDateTime()> s;
  return s;
}

// A number's whole part limited to lo..hi; `yedek` for no number.
int kirpilmisTam(const Json &d, int lo, int hi, int yedek) {
  const std::optional<double> x = json::gercekMi(d);
  if (!x) return yedek;
  const std::optional<qint64> t = json::tamKisim(*x);
  if (!t) return *x < 0 ? lo : hi;
  return int(std::clamp<qint64>(*t, lo, hi));
}

QString ham(const Json &d) { return deger::yazi(d); }
}  // namespace

QDateTime simdi() {
  if (const auto &s = saatIslevi()) return s();
  return QDateTime::currentDateTime();
}

void saatAyarla(std::function<QDateTime()> saat) { saatIslevi() = std::move(saat); }

QString _gecikme(const Json &deger) {
  if (!deger.is_object()) return QStringLiteral("—");
  if (json::gercek(json::uye(deger, "adet")) <= 0) return QStringLiteral("—");
  return ham(json::uye(deger, "adet")) + QStringLiteral(" kez · ") + ham(json::uye(deger, "dk")) +
         QStringLiteral(" dk");
}

int haftaNotu(const Json &kurye) { return kirpilmisTam(json::uye(kurye, "haftaNotu"), -5, 5, 0); }

QString notEtiketi(int deger) {
  if (deger == 0) return QStringLiteral("—");
  return deger > 0 ? QLatin1Char('+') + QString::number(deger) : QString::number(deger);
}

int firmaSutunu(int genislik) {
  if (genislik >= 1000) return 3;
  if (genislik >= 640) return 2;
  return 1;
}

void kuryeleriSirala(QList<Json> &kuryeler) {
  std::stable_sort(kuryeler.begin(), kuryeler.end(), [](const Json &a, const Json &b) {
    const double pa = json::gercek(json::uye(a, "puan"));
    const double pb = json::gercek(json::uye(b, "puan"));
    if (pa != pb) return pa < pb;
    return deger::yazi(a, "ad") < deger::yazi(b, "ad");
  });
}

void firmalariSirala(QList<Json> &firmalar) {
  auto ad = [](const Json &f) {
    const QString a = deger::yazi(f, "ad");
    return a.isEmpty() ? deger::yazi(f, "kod") : a;
  };
  std::stable_sort(firmalar.begin(), firmalar.end(),
                   [&](const Json &a, const Json &b) { return ad(a) < ad(b); });
}

std::optional<QString> virgulluHam(const Json &deger) {
  if (!json::gercekMi(deger)) return std::nullopt;
  return ham(deger).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString _dk(const Json &deger) {
  const std::optional<QString> v = virgulluHam(deger);
  return v ? *v + QStringLiteral(" dk") : QStringLiteral("–");
}

FarkHucresi fark(const Json &farkDk) {
  const std::optional<double> v = json::gercekMi(farkDk);
  if (!v) return {QStringLiteral("–"), 0};
  FarkHucresi h;
  h.metin = (*v > 0 ? QStringLiteral("+") : QString()) + _dk(farkDk);
  h.vurgu = *v >= 3 ? 1 : (*v <= -3 ? -1 : 0);
  return h;
}

int yildiz(const Json &yorum) { return kirpilmisTam(json::uye(yorum, "yildiz"), 0, 5, 0); }

QList<SaatSutunu> saatSutunlari(const Json &saatler) {
  QList<QPair<int, Json>> kayitlar;
  for (const Json &e : json::liste(saatler)) {
    if (!e.is_object()) continue;
    const std::optional<double> s = json::gercekMi(json::uye(e, "saat"));
    if (!s) continue;
    const std::optional<qint64> t = json::tamKisim(*s);
    if (!t || *t < -1000 || *t > 1000) continue;
    kayitlar << qMakePair(int(*t), e);
  }
  QList<SaatSutunu> sutunlar;
  if (kayitlar.isEmpty()) return sutunlar;
  int ilk = kayitlar.first().first, son = ilk;
  double m = 1;
  for (const auto &[s, e] : kayitlar) {
    ilk = std::min(ilk, s);
    son = std::max(son, s);
    m = std::max(m, json::gercek(json::uye(e, "adet")));
  }
  for (int h = ilk; h <= son; ++h) {
    SaatSutunu c;
    c.saat = h;
    const Json *e = nullptr;
    for (const auto &k : kayitlar)
      if (k.first == h) {
        e = &k.second;
        break;
      }
    if (!e) {
      c.ipucu = QString::number(h) + QStringLiteral(":00 · sipariş yok");
      sutunlar << c;
      continue;
    }
    c.kayitli = true;
    const double n = json::gercek(json::uye(*e, "adet"));
    c.yukseklik = std::max(0.0, n / m * enYuksekCubuk);
    if (n > 0) {
      c.gec = std::clamp(json::gercek(json::uye(*e, "gec")) / n * c.yukseklik, 0.0, c.yukseklik);
      c.erken = std::clamp(json::gercek(json::uye(*e, "erken")) / n * c.yukseklik, 0.0, c.yukseklik);
    }
    c.ust = QString::number(json::enYakinTam(json::gercek(json::uye(*e, "ortSure"))).value_or(0)) +
            QStringLiteral("dk");
    c.ipucu = QString::number(h) + QStringLiteral(":00 · ") + ham(json::uye(*e, "adet")) +
              QStringLiteral(" sipariş · ort. ") + ham(json::uye(*e, "ortSure")) +
              QStringLiteral(" dk · geç ") + ham(json::uye(*e, "gec")) + QStringLiteral(" (ort. +") +
              ham(json::uye(*e, "ortGecikme")) + QStringLiteral(" dk) · hızlı ") +
              ham(json::uye(*e, "erken")) + QStringLiteral(" (ort. ") + ham(json::uye(*e, "ortErken")) +
              QStringLiteral(" dk erken)");
    sutunlar << c;
  }
  return sutunlar;
}

double calisanPuani(const Json &satir) {
  double kayip = 0;
  int zamaninda = 0;
  for (const Json &m : json::liste(json::uye(satir, "mesailer"))) {
    if (!m.is_object()) continue;
    const double g = json::gercek(json::uye(m, "gecDk"));
    kayip += std::min(std::max(g * 0.003, 0.0), 0.5);
    if (g <= 0) ++zamaninda;
  }
  const double ek = json::gercek(json::uye(satir, "ekDk")) * 0.0005;
  const double x = std::round((10 - kayip + (zamaninda * 0.001 + ek)) * 100);
  return std::clamp(x, 0.0, 1000.0) / 100;
}

void calisanlariSirala(QList<Json> &satirlar) {
  std::stable_sort(satirlar.begin(), satirlar.end(), [](const Json &a, const Json &b) {
    const double pa = calisanPuani(a), pb = calisanPuani(b);
    if (pa != pb) return pa < pb;
    return deger::yazi(a, "adSoyad") < deger::yazi(b, "adSoyad");
  });
}

QString saatlerMetni(qint64 dakika) {
  QString t = QString::number(dakika / 60) + QStringLiteral(" sa");
  if (dakika % 60 != 0) t += QLatin1Char(' ') + QString::number(dakika % 60) + QStringLiteral(" dk");
  return t;
}

QPair<QString, QString> turkiyeAraligi(const QDateTime &an) {
  const QDateTime tr = an.toUTC().addSecs(3 * 3600);
  const QString son = tr.toString(Qt::ISODate).left(10);
  const QString ilk = tr.addSecs(-89LL * 86400).toString(Qt::ISODate).left(10);
  return {ilk, son};
}

QString gunMetni(const QDateTime &an) {
  return an.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QPair<QString, QString> cokSatanAraligi(const QDateTime &simdi, int gun) {
  return {gunMetni(simdi.addSecs(-qint64(gun - 1) * 86400)), gunMetni(simdi)};
}

double cokSatanSayi(const Json &deger) { return json::gercek(deger, 0, json::Metinden::Evet); }

}  // namespace performans

namespace performans_ek {

QDateTime _gunTarihi(const QString &metin) {
  const QDate g = QDate::fromString(metin, QStringLiteral("yyyy-MM-dd"));
  if (g.isValid()) return QDateTime(g, QTime(0, 0));
  const QDateTime t = QDateTime::fromString(metin, Qt::ISODate);
  if (t.isValid()) return t.toLocalTime();
  return performans::simdi();
}

QString _saat(const Json &deger) {
  const std::optional<double> v = json::gercekMi(deger);
  if (!v || *v <= 0) return QStringLiteral("—");
  return tema::saatMetni(json::tamKisim(*v).value_or(0));
}

QString gunKisa(const QString &gun) {
  const QDate d = _gunTarihi(gun).date();
  return d.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') + mesai::kisaGunAdi(d.dayOfWeek());
}

Aralik gunSec(const QDateTime &simdi, int geri, int gun) {
  const QDateTime bas = simdi.addSecs(-qint64(geri) * 86400);
  QDateTime bit = bas.addSecs(qint64(gun - 1) * 86400);
  if (bit > simdi) bit = simdi;
  return {performans::gunMetni(bas), performans::gunMetni(bit)};
}

Aralik haftaBasi(const QDateTime &simdi) {
  const QDateTime yerel = simdi.toLocalTime();
  const QDateTime bas = yerel.addSecs(-qint64(yerel.date().dayOfWeek() - 1) * 86400);
  // The week ends on the day of the click, as the other choices do.
  return {performans::gunMetni(bas), performans::gunMetni(yerel)};
}

QString konuEtiketi(const QString &konu) {
  static const QList<QPair<const char *, const char *>> t{
      {"gider", "Gider"}, {"devam", "Devam"},    {"mutfak", "Mutfak"}, {"kapasite", "Kapasite"},
      {"talep", "Talep"}, {"kalite", "Kalite"},  {"arac", "Araç"},     {"makine", "Makine"},
      {"risk", "Risk"},   {"urun", "Yeni ürün"}, {"reklam", "Reklam"}};
  for (const auto &[k, e] : t)
    if (konu == QLatin1String(k)) return QString::fromUtf8(e);
  return konu;
}

QString seviyeEtiketi(const QString &seviye) {
  if (seviye == QLatin1String("kritik")) return QStringLiteral("Kritik");
  if (seviye == QLatin1String("uyari")) return QStringLiteral("Uyarı");
  if (seviye == QLatin1String("bilgi")) return QStringLiteral("Bilgi");
  return seviye;
}

QString tekSoru(const Json &tavsiye) {
  return QStringLiteral("Şu tavsiyeyi ele al: \"") + deger::yazi(tavsiye, "baslik") + QStringLiteral("\" (") +
         konuEtiketi(deger::yazi(tavsiye, "konu")) + QStringLiteral(", ") +
         seviyeEtiketi(deger::yazi(tavsiye, "seviye")) + QStringLiteral("). ") +
         deger::yazi(tavsiye, "metin") +
         QStringLiteral(
             " İşletmemin verisine (tavsiye_raporu) bakıp internetten benzer işletmelerin deneyimini, "
             "ürün / marka karşılaştırmalarını ve bölgemdeki durumu araştır; gerçekçi, riskleri "
             "belirten adımlar öner.");
}

const QList<KiyasSatiri> &_kiyasSatirlari() {
  using ekip_ortak::sayiMetni;
  static const QList<KiyasSatiri> s{
      {"satis", QStringLiteral("Satış adedi"), [](double v) { return deger::gercekMetni(v); }},
      {"ciro", QStringLiteral("Ciro"),
       [](double v) { return para::varsa(json::gercekMi(Json(v)), para::tlTamGruplu); }},
      {"ortSepet", QStringLiteral("Ortalama sepet"),
       [](double v) { return para::ham(sayiMetni(v), para::Birim::Tl); }},
      {"hazirlikDk", QStringLiteral("Hazırlanma"),
       [](double v) { return sayiMetni(v) + QStringLiteral(" dk"); }},
      {"gecYuzde", QStringLiteral("Hedefi aşan"),
       [](double v) { return QStringLiteral("%") + sayiMetni(v); }},
      {"puan", QStringLiteral("Müşteri puanı"),
       [](double v) { return sayiMetni(v) + QStringLiteral(" / 5"); }},
      {"tekrarYuzde", QStringLiteral("Tekrar eden müşteri"),
       [](double v) { return QStringLiteral("%") + sayiMetni(v); }},
      {"teslimDk", QStringLiteral("Teslim süresi"),
       [](double v) { return sayiMetni(v) + QStringLiteral(" dk"); }},
  };
  return s;
}

int dukkanSutunu(int genislik) { return genislik >= 768 ? 4 : 2; }

Json dukkanV(const QList<QPair<QString, QString>> &alanlar, const QString &mulkiyet, const QString &acilis) {
  Json v = Json::object();
  for (const auto &[k, metin] : alanlar) {
    QString t = metin;
    if (k != QLatin1String("notu")) {
      t = t.trimmed();
      const qsizetype i = t.indexOf(QLatin1Char(','));
      if (i >= 0) t[i] = QLatin1Char('.');
    }
    v[json::ss(k)] = json::ss(t);
  }
  v["mulkiyet"] = json::ss(mulkiyet);
  v["acilis"] = json::ss(acilis);
  return v;
}

}  // namespace performans_ek
