/*
 * Turns an event name into a played sound: the stored choice or the event's default gives a sound
 * id, the id gives a list of tones, and the tones are synthesised into a WAV image that goes to
 * the output layer. Finished images stay in memory, so a repeated sound is built once per
 * loudness. Playing works before the store is opened, with default choices, volume 80 and no
 * muting; the saving coroutines open it first. Each successful save raises the shared change
 * counter.
 */
#include "servis/ses.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/json.h"
#include "platform/tercihler.h"
#include "servis/ses_cikisi.h"

namespace {
// Null until baslat or _depoAyarla sets it; the readers below fall back to defaults meanwhile. The
// store is not owned here.
Tercihler *_depo = nullptr;
// Finished WAV images by key. The volume is baked into the samples, so the key carries the peak as
// well as the sound id; entries are not removed.
QHash<QString, QByteArray> _onbellek;
QString _sonAnahtarim;
QByteArray _sonGoruntum;
int _calinan = 0;

const QString kSecimler = QStringLiteral("bildirimSesleri");
const QString kKapali = QStringLiteral("bildirimSesleriKapali");
const QString kDuzey = QStringLiteral("bildirimSesDuzeyi");

// Each triple is start in seconds, length in seconds and frequency in hertz. The tones made here
// hold a steady pitch, since f2 stays unset.
QList<SesTonu> tonlar(const QString &tip, std::initializer_list<std::array<double, 3>> liste) {
  QList<SesTonu> s;
  for (const auto &t : liste) s.append(SesTonu{t[0], t[1], t[2], std::nullopt, tip});
  return s;
}

// Start times are absolute within the sound, so tones may leave gaps or overlap: in "can" the
// second starts at 0.02 s while the first still rings, and wav adds the two.
const QHash<QString, QList<SesTonu>> &tonTablosu() {
  static const QHash<QString, QList<SesTonu>> tablo = [] {
    QHash<QString, QList<SesTonu>> t;
    const QString sine = QStringLiteral("sine"), tri = QStringLiteral("triangle"),
                  kare = QStringLiteral("square"), testere = QStringLiteral("sawtooth");
    t.insert(QStringLiteral("zil"), tonlar(sine, {{0, 0.35, 880}, {0.4, 0.35, 880}, {0.8, 0.5, 880}}));
    t.insert(QStringLiteral("can"), tonlar(tri, {{0, 1.2, 523}, {0.02, 1.0, 784}}));
    t.insert(QStringLiteral("bip"), tonlar(kare, {{0, 0.12, 1200}}));
    t.insert(QStringLiteral("cift"),
             tonlar(sine, {{0, 0.15, 660}, {0.18, 0.15, 880}, {0.36, 0.15, 660}, {0.54, 0.15, 880}}));
    t.insert(QStringLiteral("melodi"),
             tonlar(tri, {{0, 0.2, 659}, {0.22, 0.2, 784}, {0.44, 0.2, 988}, {0.66, 0.45, 1319}}));
    t.insert(QStringLiteral("alarm"),
             tonlar(testere, {{0, 0.25, 960}, {0.27, 0.25, 720}, {0.54, 0.25, 960}, {0.81, 0.25, 720}}));
    t.insert(QStringLiteral("kapi"), tonlar(sine, {{0, 0.5, 660}, {0.55, 0.8, 523}}));
    t.insert(QStringLiteral("telefon"),
             tonlar(sine, {{0, 0.18, 480}, {0.2, 0.18, 620}, {0.6, 0.18, 480}, {0.8, 0.18, 620}}));
    // Built by hand because these tones glide: 600 to 1500 Hz over 0.55 s, then back down.
    QList<SesTonu> siren;
    siren.append(SesTonu{0, 0.55, 600, 1500.0, testere});
    siren.append(SesTonu{0.55, 0.55, 1500, 600.0, testere});
    t.insert(QStringLiteral("siren"), siren);
    return t;
  }();
  return tablo;
}

// "sessiz" passes too: it is a choice in the list although it has no tones.
bool gecerliSes(const QString &id) {
  for (const auto &s : Ses::sesSecenekleri())
    if (s.id == id) return true;
  return false;
}

// The choice map; a damaged text or a non-object reads as empty.
Json _secimler() {
  const QString metin = _depo ? _depo->metin(kSecimler, QStringLiteral("{}")) : QStringLiteral("{}");
  Json j = Json::parse(metin.toStdString(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Json::object();
  return j;
}

// The record is updated before the output is tried and the output's result is ignored, so the
// count also rises on a machine without an audio device.
void oynat(const QString &anahtar, const QByteArray &goruntu) {
  _sonAnahtarim = anahtar;
  _sonGoruntum = goruntu;
  ++_calinan;
  ses_cikisi::oynat(goruntu);
}
}  // namespace

// An id added here needs an entry in tonTablosu as well, or cal returns without a sound; "sessiz"
// is the deliberate exception.
const QList<SesSecenegi> &Ses::sesSecenekleri() {
  static const QList<SesSecenegi> l = {
      {QStringLiteral("Sessiz"), QStringLiteral("sessiz")},
      {QStringLiteral("Kısa bip"), QStringLiteral("bip")},
      {QStringLiteral("Çift zil"), QStringLiteral("cift")},
      {QStringLiteral("Zil"), QStringLiteral("zil")},
      {QStringLiteral("Çan"), QStringLiteral("can")},
      {QStringLiteral("Melodi"), QStringLiteral("melodi")},
      {QStringLiteral("Kapı zili"), QStringLiteral("kapi")},
      {QStringLiteral("Telefon"), QStringLiteral("telefon")},
      {QStringLiteral("Alarm"), QStringLiteral("alarm")},
      {QStringLiteral("Siren"), QStringLiteral("siren")},
  };
  return l;
}

// The last field of an entry is the sound used while no valid choice is stored, so it must be an
// id from sesSecenekleri. The third is the key under which kaydet stores the choice.
const QList<SesOlayi> &Ses::sesOlaylari() {
  static const QList<SesOlayi> l = {
      {QStringLiteral("Yeni sipariş geldi (site, WhatsApp, platform, masa QR…)"), QStringLiteral("siparis"),
       QStringLiteral("yeniSiparis"), QStringLiteral("melodi")},
      {QStringLiteral("Sipariş kaydedildi (bu cihazda)"), QStringLiteral("siparis"),
       QStringLiteral("siparisEklendi"), QStringLiteral("sessiz")},
      {QStringLiteral("Siparişe ürün eklendi (her ürün)"), QStringLiteral("siparis"),
       QStringLiteral("urunEklendi"), QStringLiteral("sessiz")},
      {QStringLiteral("Mutfak siparişi hazırladı (garson ekranı)"), QStringLiteral("siparis"),
       QStringLiteral("garsonHazir"), QStringLiteral("can")},
      {QStringLiteral("Kasada ürün eklendi / barkod okundu"), QStringLiteral("kasa"),
       QStringLiteral("kasaUrun"), QStringLiteral("bip")},
      {QStringLiteral("Satış tamamlandı"), QStringLiteral("kasa"), QStringLiteral("kasaSatis"),
       QStringLiteral("sessiz")},
      {QStringLiteral("Mutfağa yeni sipariş"), QStringLiteral("mutfak"), QStringLiteral("mutfakYeni"),
       QStringLiteral("cift")},
      {QStringLiteral("Mutfakta iptal edilen sipariş"), QStringLiteral("mutfak"),
       QStringLiteral("mutfakIptal"), QStringLiteral("alarm")},
      {QStringLiteral("Kurye paketi iptal etti"), QStringLiteral("teslimat"), QStringLiteral("iptal"),
       QStringLiteral("alarm")},
      {QStringLiteral("Paket / kurye gecikmesi, bekleyen iade"), QStringLiteral("teslimat"),
       QStringLiteral("gecikme"), QStringLiteral("zil")},
      {QStringLiteral("Rezerve paket ve rezervasyon hatırlatması"), QStringLiteral("teslimat"),
       QStringLiteral("rezerve"), QStringLiteral("can")},
      {QStringLiteral("Paket teslim edildi"), QStringLiteral("teslimat"), QStringLiteral("teslim"),
       QStringLiteral("sessiz")},
      {QStringLiteral("Gelen arama"), QStringLiteral("telefon"), QStringLiteral("telefon"),
       QStringLiteral("telefon")},
      {QStringLiteral("Acil uyarı (güvenlik cihazı)"), QStringLiteral("guvenlik"), QStringLiteral("acil"),
       QStringLiteral("siren")},
  };
  return l;
}

// The pointer leads into the static table, so it stays valid and must not be deleted.
const QList<SesTonu> *Ses::sesTonlari(const QString &id) {
  const auto &t = tonTablosu();
  auto it = t.constFind(id);
  return it == t.constEnd() ? nullptr : &it.value();
}

QCoro::Task<Tercihler *> Ses::baslat() {
  // A store that is already set is kept, so one given through _depoAyarla beforehand is not
  // replaced by the program's own.
  if (!_depo) _depo = &Tercihler::ortak();
  co_return _depo;
}

Tercihler *Ses::depo() { return _depo; }
void Ses::_depoAyarla(Tercihler *depo) { _depo = depo; }

SesDegisimi *Ses::degisti() {
  static SesDegisimi *d = new SesDegisimi();
  return d;
}

QString Ses::secili(const QString &olayAdi) {
  const Json harita = _secimler();
  auto it = harita.find(olayAdi.toStdString());
  if (it != harita.end() && it->is_string()) {
    const QString s = QString::fromStdString(it->get<std::string>());
    // The emergency event cannot be silenced by choice: a stored "sessiz" is passed over and its
    // default "siren" applies. Ids that are no longer in the list fall through to the default in
    // the same way.
    if (gecerliSes(s) && (olayAdi != QLatin1String("acil") || s != QLatin1String("sessiz"))) return s;
  }
  for (const auto &o : sesOlaylari())
    if (o.olay == olayAdi) return o.varsayilan;
  return QStringLiteral("zil");
}

int Ses::duzey() {
  if (!_depo) return 80;
  const Json d = _depo->deger(kDuzey);
  const auto v = json::gercekMi(d);
  // Limits the stored number to 0–100 and drops its fraction, so 150 reads as 100 and 42.7 as 42;
  // a value that is not a number reads as 80.
  return v ? int(std::clamp(*v, 0.0, 100.0)) : 80;
}

bool Ses::kapali() {
  if (!_depo) return false;
  return json::dogruMu(_depo->deger(kKapali));
}

// Only the event "acil" plays as an emergency, which lets it through the mute switch and lifts a
// low volume.
void Ses::olay(const QString &olayAdi) { cal(secili(olayAdi), olayAdi == QLatin1String("acil")); }

void Ses::cal(const QString &sesId, bool acil) {
  try {
    if (sesId == QLatin1String("sessiz")) return;
    if (!acil && kapali()) return;
    double seviye = duzey() / 100.0;
    // An emergency plays at no less than 60 percent, even with the volume at 0; an ordinary sound
    // at 0 ends on the next line.
    if (acil) seviye = std::max(seviye, 0.6);
    if (!(seviye > 0)) return;
    const QList<SesTonu> *t = sesTonlari(sesId);
    if (!t) return;
    // This siren has a fixed loudness, so one cache entry without a peak is enough. Played as an
    // ordinary sound, "siren" goes through wav below and follows the volume.
    if (acil && sesId == QLatin1String("siren")) {
      const QString anahtar = QStringLiteral("acilSiren");
      if (!_onbellek.contains(anahtar)) _onbellek.insert(anahtar, sirenUret());
      oynat(anahtar, _onbellek.value(anahtar));
      return;
    }
    // At volume 80 an ordinary "bip" has the peak 0.3 × 0.8 = 0.24 and the key "bip|240"; an
    // emergency "alarm" has 0.56 and "alarm|560".
    const double tepe = (acil ? 0.7 : 0.3) * seviye;
    const QString anahtar = sesId + QLatin1Char('|') + QString::number(std::llround(tepe * 1000));
    if (!_onbellek.contains(anahtar)) _onbellek.insert(anahtar, wav(*t, tepe));
    oynat(anahtar, _onbellek.value(anahtar));
  } catch (...) {
    // A sound that cannot be built or played is simply not heard.
  }
}

QCoro::Task<> Ses::kaydet(QString olayAdi, QString sesId) {
  co_await baslat();
  // Read after the store is open, so the other events' choices are kept. The id is not checked
  // here; secili does that when reading.
  Json harita = _secimler();
  harita[olayAdi.toStdString()] = sesId.toStdString();
  if (!_depo->yaz(kSecimler, harita.dump())) throw std::runtime_error("Ses ayarı kaydedilemedi.");
  degisti()->artir();
}

QCoro::Task<> Ses::kapaliKaydet(bool kapali) {
  co_await baslat();
  // Unmuting removes the key instead of storing false.
  const bool tamam = kapali ? _depo->yaz(kKapali, true) : _depo->sil(kKapali);
  if (!tamam) throw std::runtime_error("Ses ayarı kaydedilemedi.");
  degisti()->artir();
}

QCoro::Task<> Ses::duzeyKaydet(int duzey) {
  co_await baslat();
  if (!_depo->yaz(kDuzey, std::clamp(duzey, 0, 100))) throw std::runtime_error("Ses ayarı kaydedilemedi.");
  degisti()->artir();
}

QByteArray Ses::wav(const QList<SesTonu> &tonlar, double tepe) {
  double enBuyuk = 0;
  // The extra 0.05 s leaves a short silence after the last tone: "bip" lasts 0.12 s, so 0.17 s or
  // 3749 samples are made.
  for (const auto &t : tonlar) enBuyuk = std::max(enBuyuk, (t.t + t.d) + 0.05);
  const qsizetype n = qsizetype(std::ceil(ornekHizi * enBuyuk));
  std::vector<double> ornek(size_t(std::max<qsizetype>(n, 0)), 0.0);
  // The envelope rises and falls by powers between 0.0001 and P, so P must stay above that floor.
  const double P = std::max(tepe, 0.0002);
  for (const auto &t : tonlar) {
    const qsizetype ilk = qsizetype(std::floor(ornekHizi * t.t));
    const qsizetype son = std::min(n, qsizetype(std::ceil(ornekHizi * (t.t + t.d))));
    double faz = 0;
    for (qsizetype i = std::max<qsizetype>(ilk, 0); i < son; ++i) {
      const double tau = double(i - ilk) / ornekHizi;
      const double frekans = t.f2 ? t.f + (*t.f2 - t.f) * tau / t.d : t.f;
      // The phase is summed sample by sample, kept in 0–1, so the wave stays continuous while a
      // gliding tone changes its frequency.
      faz = std::fmod(faz + frekans / ornekHizi, 1.0);
      double dalga;
      if (t.tip == QLatin1String("square"))
        dalga = faz < 0.5 ? 1.0 : -1.0;
      else if (t.tip == QLatin1String("sawtooth"))
        dalga = 2 * faz - 1;
      else if (t.tip == QLatin1String("triangle"))
        dalga = 1 - 4 * std::fabs(faz - 0.5);
      else
        dalga = std::sin(2 * M_PI * faz);
      // Rises from 0.0001 to P in the first 20 ms, then fades back to 0.0001 at the tone's end,
      // which avoids clicks. The lower bound 0.001 keeps the divisor positive for tones of 20 ms
      // or less.
      const double zarf = tau < 0.02 ? 0.0001 * std::pow(P / 0.0001, tau / 0.02)
                                     : P * std::pow(0.0001 / P, (tau - 0.02) / std::max(t.d - 0.02, 0.001));
      ornek[size_t(i)] += dalga * zarf;
    }
  }
  return wavYaz(ornek);
}

// Unlike the table's siren, which fades within each tone, this one holds 0.7 from 0.05 s to 1.05 s
// across both glides.
QByteArray Ses::sirenUret() {
  // 1.16 s at 22050 samples per second; the fade ends at 1.15 s.
  constexpr int n = 25578;
  std::vector<double> ornek(n);
  double faz = 0;
  for (int i = 0; i < n; ++i) {
    const double tau = double(i) / ornekHizi;
    double frekans;
    if (tau <= 0.55)
      frekans = 600 + 900 * tau / 0.55;
    else if (tau <= 1.1)
      frekans = 1500 - 900 * (tau - 0.55) / 0.55;
    else
      frekans = 600;
    faz = std::fmod(faz + frekans / ornekHizi, 1.0);
    const double dalga = 2 * faz - 1;
    double genlik;
    if (tau < 0.05)
      genlik = 0.0001 * std::pow(7000.0, tau / 0.05);
    else if (tau < 1.05)
      genlik = 0.7;
    else
      genlik = 0.7 * std::pow(1.0 / 7000, std::min((tau - 1.05) / 0.1, 1.0));
    ornek[size_t(i)] = dalga * genlik;
  }
  return wavYaz(ornek);
}

QByteArray Ses::wavYaz(const std::vector<double> &ornekler) {
  const quint32 n = quint32(ornekler.size());
  // Uninitialised is fine because the header fields fill all 44 bytes and the loop writes the
  // rest. The output layer relies on this layout: it reads the rate at offset 24 and samples from
  // 44.
  QByteArray b(44 + 2 * qsizetype(n), Qt::Uninitialized);
  char *p = b.data();
  auto u32 = [&](int o, quint32 v) { qToLittleEndian<quint32>(v, p + o); };
  auto u16 = [&](int o, quint16 v) { qToLittleEndian<quint16>(v, p + o); };
  memcpy(p, "RIFF", 4);
  u32(4, 36 + 2 * n);
  memcpy(p + 8, "WAVE", 4);
  memcpy(p + 12, "fmt ", 4);
  u32(16, 16);
  u16(20, 1);
  u16(22, 1);
  u32(24, ornekHizi);
  u32(28, ornekHizi * 2);
  u16(32, 2);
  u16(34, 16);
  memcpy(p + 36, "data", 4);
  u32(40, 2 * n);
  for (quint32 i = 0; i < n; ++i) {
    // Overlapping tones can add up beyond 1, so the sum is cut off before scaling; otherwise it
    // would not fit 16 bits.
    const double v = std::clamp(ornekler[i], -1.0, 1.0) * 32767;
    qToLittleEndian<qint16>(qint16(std::round(v)), p + 44 + 2 * i);
  }
  return b;
}

QString Ses::_sonAnahtar() { return _sonAnahtarim; }
QByteArray Ses::_sonGoruntu() { return _sonGoruntum; }
int Ses::_calinanSayisi() { return _calinan; }
