#include "veri/cevrimdisi_kuyruk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "platform/hatalar.h"
#include "platform/tercihler.h"
#include "veri/havuz.h"
#include "zemvar/agac.h"
#include "zemvar/cihaz_ekrani.h"
#include "zemvar/deger.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/oturum.h"

namespace cevrimdisi_kuyruk {

namespace {

const QString kAnahtar = QStringLiteral("cevrimdisiKuyruk");

struct Modul {
  bool basladi = false;
  bool geciyor = false;  // a replay pass is running
  QPointer<QTimer> zamanlayici;
  std::chrono::milliseconds yenidenDeneme{20000};
  std::chrono::milliseconds zamanAsimi{25000};
  std::function<qint64()> saat;
};

Modul &modul() {
  static Modul m;
  return m;
}

qint64 simdi() {
  const auto &s = modul().saat;
  return s ? s() : QDateTime::currentMSecsSinceEpoch();
}

QString kimlik(const Json &kayit) { return havuz::str(kayit, "id"); }

// Two stored items are the same entry when they carry the same id. An item
// without one (a damaged file) is matched by its whole content, so that it
// can still be marked failed without touching the others.
bool ayniKayit(const Json &a, const Json &b) {
  const QString ka = kimlik(a), kb = kimlik(b);
  if (!ka.isEmpty() || !kb.isEmpty()) return ka == kb;
  return a == b;
}

// The whole list, replaced at once. An empty list removes the preference.
// When the file cannot be written the store keeps the old list, in memory as
// on disk.
bool listeYaz(const QList<Json> &liste) {
  Tercihler &t = Tercihler::ortak();
  bool tamam;
  if (liste.isEmpty()) {
    tamam = t.sil(kAnahtar);
  } else {
    Json dizi = Json::array();
    for (const Json &k : liste) dizi.push_back(k);
    tamam = t.yaz(kAnahtar, dizi);
  }
  if (!tamam) qWarning("cevrimdisi_kuyruk: kuyruk diske yazılamadı");
  return tamam;
}

// Add or replace: any entry with the same id goes, the new one is appended.
bool sakla(const Json &kayit) {
  QList<Json> liste = kayitlar();
  liste.removeIf([&](const Json &k) { return ayniKayit(k, kayit); });
  liste.append(kayit);
  return listeYaz(liste);
}

bool kayitSil(const QString &id) {
  QList<Json> liste = kayitlar();
  const auto once = liste.size();
  liste.removeIf([&](const Json &k) { return kimlik(k) == id; });
  if (liste.size() == once) return true;
  return listeYaz(liste);
}

void durumuYenile(std::optional<bool> cevrimici = std::nullopt,
                  std::optional<bool> esitleniyor = std::nullopt) {
  KuyrukDurumuDegeri d = kuyrukDurumu().deger();
  d.bekleyen.clear();
  d.hatali.clear();
  for (const Json &k : kayitlar()) (k.contains("hata") ? d.hatali : d.bekleyen).append(k);
  if (cevrimici) d.cevrimici = *cevrimici;
  if (esitleniyor) d.esitleniyor = *esitleniyor;
  kuyrukDurumu().ayarla(std::move(d));
}

QCoro::Task<Json> cagir(QString ad, Json parametreler) {
  return Agac::rpc(std::move(ad), std::move(parametreler), static_cast<int>(modul().zamanAsimi.count()));
}

// The backend refused the sign-in token: the entry stays pending.
bool jetonHatasi(std::exception_ptr hata) {
  try {
    std::rethrow_exception(hata);
  } catch (const ArkaUcHatasi &h) {
    return h.kod == QLatin1String("401") || h.kod == QLatin1String("PGRST301") ||
           h.kod == QLatin1String("PGRST303");
  } catch (...) {
  }
  return false;
}

// The user an entry belongs to: empty for entries stored before entries
// carried their user, or queued while nobody was signed in.
QString sahibi(const Json &kayit) { return havuz::str(kayit, "kullanici"); }

// An entry goes out only under the token of the user who queued it; one
// without a user goes out under whoever is signed in.
bool simdiGonderilebilir(const Json &kayit) {
  const QString s = sahibi(kayit);
  if (s.isEmpty()) return true;
  const std::optional<QString> uid = Oturum::uid();
  return uid && *uid == s;
}

qint64 deneme(const Json &kayit) { return havuz::tamSayi(havuz::sayi(kayit, "deneme")); }

Json denemeArtir(Json kayit) {
  if (!kayit.is_object()) return kayit;
  kayit["deneme"] = deneme(kayit) + 1;
  return kayit;
}

Json basarisiz(Json kayit, const QString &metin) {
  kayit = denemeArtir(std::move(kayit));
  kayit["hata"] = json::ss(metin);
  return kayit;
}

}  // namespace

void KuyrukDurumu::ayarla(KuyrukDurumuDegeri yeni) {
  const bool ayni = yeni.cevrimici == deger_.cevrimici && yeni.esitleniyor == deger_.esitleniyor &&
                    yeni.bekleyen == deger_.bekleyen && yeni.hatali == deger_.hatali;
  deger_ = std::move(yeni);
  if (!ayni) Q_EMIT degisti();
}

KuyrukDurumu &kuyrukDurumu() {
  static KuyrukDurumu *tek = new KuyrukDurumu();
  return *tek;
}

QString prosedur(const QString &islem) {
  if (islem == QLatin1String("siparis_gir")) return QStringLiteral("siparis_gir_tekil");
  if (islem == QLatin1String("kasa_satisi")) return QStringLiteral("kasa_satisi_tekil");
  if (islem == QLatin1String("siparis_odeme_al_ayrintili"))
    return QStringLiteral("siparis_odeme_al_ayrintili_tekil");
  return {};
}

QList<Json> kayitlar() {
  Json ham = Tercihler::ortak().deger(kAnahtar);
  // Older stores kept the list as JSON text.
  if (ham.is_string()) ham = json::ayristir(QByteArray::fromStdString(ham.get<std::string>()));
  QList<Json> liste;
  if (!ham.is_array()) return liste;
  for (const Json &k : ham) {
    if (k.is_object()) liste.append(k);
  }
  std::stable_sort(liste.begin(), liste.end(), [](const Json &a, const Json &b) {
    return havuz::tamSayi(havuz::sayi(a, "zaman")) < havuz::tamSayi(havuz::sayi(b, "zaman"));
  });
  return liste;
}

QString yeniKimlik() {
  std::array<quint32, 4> sozcukler{};
  QRandomGenerator::system()->fillRange(sozcukler.data(), sozcukler.size());
  std::array<unsigned char, 16> b{};
  std::memcpy(b.data(), sozcukler.data(), b.size());
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static const char onaltilik[] = "0123456789abcdef";
  QString metin;
  metin.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) metin += QLatin1Char('-');
    metin += QLatin1Char(onaltilik[b[i] >> 4]);
    metin += QLatin1Char(onaltilik[b[i] & 0x0F]);
  }
  return metin;
}

QString kuyrukNo(const Json &kayit) { return QStringLiteral("Ç-") + kimlik(kayit).left(4).toUpper(); }

HataliKayit hataliKayit(const Json &kayit) {
  return HataliKayit{kimlik(kayit), kuyrukNo(kayit), deger::metinHali(json::uye(kayit, "ozet")),
                     deger::metinHali(json::uye(kayit, "hata"))};
}

bool agHatasi(std::exception_ptr hata) {
  if (!hata) return false;
  try {
    std::rethrow_exception(hata);
  } catch (const std::exception &h) {
    return agHatasi(h);
  } catch (...) {
  }
  return false;
}

bool agHatasi(const std::exception &hata) {
  if (dynamic_cast<const AgHatasi *>(&hata)) return true;
  if (const auto *h = dynamic_cast<const ArkaUcHatasi *>(&hata)) {
    bool tamSayi = false;
    const int kod = h->kod.toInt(&tamSayi);
    if (!tamSayi) return false;
    return (kod >= 502 && kod <= 504) || (kod >= 520 && kod <= 524);
  }
  return false;
}

QString retMetni(std::exception_ptr hata) {
  QString metin;
  try {
    if (hata) std::rethrow_exception(hata);
  } catch (const ArkaUcHatasi &h) {
    metin = h.mesaj;
  } catch (const GirisHatasi &h) {
    metin = h.mesaj;
  } catch (const std::exception &h) {
    metin = QString::fromUtf8(h.what());
  } catch (...) {
  }
  static const QRegularExpression kod(QStringLiteral("^[A-Z_]+:\\s*"));
  metin.remove(kod);
  metin = cihaz_ekrani::dugmeAdlariniYaz(metin);
  // A failed entry must say something in the list of failed entries.
  if (metin.trimmed().isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
  return metin;
}

void zamanlariAyarla(std::chrono::milliseconds yenidenDeneme, std::chrono::milliseconds zamanAsimi) {
  Modul &m = modul();
  m.yenidenDeneme = yenidenDeneme;
  m.zamanAsimi = zamanAsimi;
  if (m.zamanlayici) m.zamanlayici->setInterval(yenidenDeneme);
}

void saatAyarla(std::function<qint64()> saat) { modul().saat = std::move(saat); }

void kuyruguBaslat() {
  Modul &m = modul();
  if (m.basladi) return;
  m.basladi = true;
  auto *zamanlayici = new QTimer(QCoreApplication::instance());
  zamanlayici->setInterval(m.yenidenDeneme);
  QObject::connect(zamanlayici, &QTimer::timeout, zamanlayici, [] { auto pas = kuyruguGonder(); });
  zamanlayici->start();
  m.zamanlayici = zamanlayici;
  durumuYenile();
  auto pas = kuyruguGonder();
}

QCoro::Task<KuyrukSonucu> kuyrukluCagir(QString islem, Json parametreler, QString ozet, Json tutar) {
  kuyruguBaslat();
  const QString ad = prosedur(islem);
  if (ad.isEmpty()) throw std::invalid_argument(("Bilinmeyen kuyruk işlemi: " + islem).toStdString());
  if (parametreler.is_null()) parametreler = Json::object();
  if (!parametreler.is_object())
    throw std::invalid_argument("Kuyruk işleminin parametreleri bir harita olmalı.");
  // The queue owns the identifier: a caller's own "istemci_id" would make
  // the replay and the shown number disagree with what was sent.
  parametreler.erase("istemci_id");

  const QString id = yeniKimlik();
  Json gonderilen = Json::object();
  gonderilen["istemci_id"] = json::ss(id);
  for (auto it = parametreler.begin(); it != parametreler.end(); ++it) gonderilen[it.key()] = it.value();

  std::exception_ptr hata;
  Json sonuc;
  try {
    sonuc = co_await cagir(ad, std::move(gonderilen));
  } catch (...) {
    hata = std::current_exception();
  }
  if (!hata) {
    durumuYenile(true);
    co_return KuyrukSonucu{std::nullopt, std::move(sonuc)};
  }
  if (!agHatasi(hata)) std::rethrow_exception(hata);

  Json kayit = Json::object();
  kayit["id"] = json::ss(id);
  kayit["islem"] = json::ss(islem);
  kayit["parametreler"] = std::move(parametreler);
  kayit["ozet"] = json::ss(ozet);
  kayit["tutar"] = tutar.is_number() ? tutar : Json();
  kayit["zaman"] = simdi();
  kayit["deneme"] = 0;
  // The replay must go out under the same user, never under whoever is
  // signed in by then.
  if (const std::optional<QString> uid = Oturum::uid(); uid && !uid->isEmpty())
    kayit["kullanici"] = json::ss(*uid);
  // Not on disk means not queued: the caller learns of the failure instead
  // of showing an entry that a restart would lose.
  if (!sakla(kayit)) std::rethrow_exception(hata);
  durumuYenile(false);
  co_return KuyrukSonucu{std::move(kayit), std::nullopt};
}

QCoro::Task<> kuyruguGonder() {
  Modul &m = modul();
  if (m.geciyor) co_return;
  m.geciyor = true;
  try {
    QList<Json> bekleyenler;
    for (const Json &k : kayitlar()) {
      if (!k.contains("hata")) bekleyenler.append(k);
    }
    if (!bekleyenler.isEmpty()) {
      durumuYenile(std::nullopt, true);
      for (const Json &kayit : bekleyenler) {
        // The entry may have been deleted meanwhile; a deleted entry is not sent.
        const QList<Json> simdiki = kayitlar();
        const bool halaBekliyor = std::any_of(simdiki.begin(), simdiki.end(), [&](const Json &k) {
          return ayniKayit(k, kayit) && !k.contains("hata");
        });
        if (!halaBekliyor) continue;
        // Another user's entry waits, untouched, until that user signs in
        // again. Checked for every entry, since the user may change while
        // the pass awaits an answer.
        if (!simdiGonderilebilir(kayit)) continue;

        const QString id = kimlik(kayit);
        const QString ad = prosedur(havuz::str(kayit, "islem"));
        const Json *p = kayit.contains("parametreler") ? &kayit["parametreler"] : nullptr;
        if (id.isEmpty() || ad.isEmpty() || (p && !p->is_null() && !p->is_object())) {
          // A damaged entry can never be sent under its own identifier.
          sakla(basarisiz(kayit, QStringLiteral("Kuyruk kaydı okunamadı; işlemi elle yeniden girin.")));
          durumuYenile();
          continue;
        }
        Json gonderilen = Json::object();
        gonderilen["istemci_id"] = json::ss(id);
        if (p && p->is_object()) {
          for (auto it = p->begin(); it != p->end(); ++it) gonderilen[it.key()] = it.value();
        }
        gonderilen["istemci_id"] = json::ss(id);

        std::exception_ptr hata;
        try {
          co_await cagir(ad, std::move(gonderilen));
        } catch (...) {
          hata = std::current_exception();
        }
        if (!hata) {
          kayitSil(id);
          durumuYenile(true);
          continue;
        }
        const bool ag = agHatasi(hata);
        if (ag || jetonHatasi(hata)) {
          sakla(denemeArtir(kayit));
          durumuYenile(!ag);
          break;
        }
        sakla(basarisiz(kayit, retMetni(hata)));
        durumuYenile();
      }
    }
  } catch (...) {
    qWarning("cevrimdisi_kuyruk: gönderim beklenmedik biçimde kesildi");
  }
  m.geciyor = false;
  durumuYenile(std::nullopt, false);
}

void oturumlaBaslat() {
  static bool bagli = false;
  if (bagli) return;
  bagli = true;
  // The restored sign-in is delivered at once; a later sign-in runs a pass
  // so that the entries of that user go out without waiting for the timer.
  Oturum::degisimDinle(QCoreApplication::instance(), [](bool acik) {
    if (!acik) return;
    if (!modul().basladi) {
      kuyruguBaslat();
      return;
    }
    auto pas = kuyruguGonder();
  });
}

QCoro::Task<> hataliKaydiSil(QString id) {
  kayitSil(id);
  durumuYenile();
  co_return;
}

}  // namespace cevrimdisi_kuyruk
