/*
 * Sends shift operations to the backend as named procedures, and reads and writes the weekly
 * program by its path in the tree store. The procedure calls pack their arguments into one JSON
 * object and await the answer; no exception is caught, so failures reach the caller. Saving,
 * reading and listening all take their path from programYolu, so they meet only when given the
 * same courier kind. Stored programs are decoded in two ways: _programdan fills gaps with default
 * hours, while the raw read and the stream use mesai::programiCoz.
 */
#include "veri/mesai_islem.h"

#include "veri/eslenmis_akis.h"
#include "veri/havuz.h"
#include "zemvar/agac.h"

namespace {

// The business and courier pair under the short keys the procedures expect; callers add their
// further arguments to the returned object.
Json fT(const QString &f, const QString &t) {
  Json p = Json::object();
  p["f"] = json::ss(f);
  p["t"] = json::ss(t);
  return p;
}

// A day that is not in the list is left out rather than filled in, and when a day name comes twice
// the later entry wins.
Json gunlerJson(const QList<QPair<QString, mesai::GunSaati>> &gunler) {
  Json m = Json::object();
  for (const auto &[ad, saat] : gunler) {
    Json g = Json::object();
    g["baslangic"] = json::ss(saat.baslangic);
    g["bitis"] = json::ss(saat.bitis);
    m[json::ss(ad)] = g;
  }
  return m;
}

// Keeps the key in the arguments with a null when there is no value. A given but empty text stays
// a text.
Json yaziVeyaBos(const std::optional<QString> &s) { return s ? Json(json::ss(*s)) : Json(nullptr); }

}  // namespace

QCoro::Task<> Mesai::baslat(QString firmaKodu, QString tel) {
  co_await Agac::rpc(QStringLiteral("mesai_baslat"), fT(firmaKodu, tel));
}

QCoro::Task<> Mesai::bitir(QString firmaKodu, QString tel) {
  co_await Agac::rpc(QStringLiteral("mesai_bitir"), fT(firmaKodu, tel));
}

QCoro::Task<> Mesai::ac(QString firmaKodu, QString tel, qint64 basMs, qint64 bitMs) {
  Json p = fT(firmaKodu, tel);
  p["bas_ms"] = basMs;
  p["bit_ms"] = bitMs;
  co_await Agac::rpc(QStringLiteral("mesai_ac"), p);
}

QCoro::Task<> Mesai::artir(QString firmaKodu, QString tel, int dakika) {
  Json p = fT(firmaKodu, tel);
  p["dakika"] = dakika;
  co_await Agac::rpc(QStringLiteral("mesai_artir"), p);
}

QCoro::Task<> Mesai::geciciUzat(QString firmaKodu, QString tel) {
  Json p = fT(firmaKodu, tel);
  // The amount is fixed at 1 per call; the caller cannot choose another.
  p["gun"] = 1;
  co_await Agac::rpc(QStringLiteral("gecici_calisma_uzat"), p);
}

QCoro::Task<> Mesai::sureliYaz(QString firmaKodu, QString tel, QString basGun, QString bitGun,
                               QList<QPair<QString, mesai::GunSaati>> gunler, std::optional<Json> hakedis) {
  Json p = fT(firmaKodu, tel);
  p["bas_gun"] = json::ss(basGun);
  p["bit_gun"] = json::ss(bitGun);
  p["program"] = gunlerJson(gunler);
  // The key is sent even when no earnings rule is given, then as null.
  p["hakedis"] = hakedis ? *hakedis : Json(nullptr);
  co_await Agac::rpc(QStringLiteral("sureli_calisma_yaz"), p);
}

QCoro::Task<> Mesai::araciProgramYaz(QString kurumKodu, QString tel,
                                     QList<QPair<QString, mesai::GunSaati>> program,
                                     std::optional<QString> basGun, std::optional<QString> bitGun) {
  // Starts from its own object instead of fT, because this procedure names an agency under "kurum"
  // and takes no "f".
  Json p = Json::object();
  p["kurum"] = json::ss(kurumKodu);
  p["t"] = json::ss(tel);
  p["program"] = gunlerJson(program);
  p["bas_gun"] = yaziVeyaBos(basGun);
  p["bit_gun"] = yaziVeyaBos(bitGun);
  co_await Agac::rpc(QStringLiteral("araci_mesai_programi_yaz"), p);
}

QCoro::Task<> Mesai::firmaIstegiGonder(QString firmaKodu, QString tel, QString tur, Json veri) {
  Json p = fT(firmaKodu, tel);
  p["tur"] = json::ss(tur);
  p["veri"] = std::move(veri);
  co_await Agac::rpc(QStringLiteral("firma_istegi_gonder"), p);
}

QCoro::Task<QList<Json>> Mesai::firmaIstekleri(QString firmaKodu, QString tel) {
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_istekleri_listesi"), fT(firmaKodu, tel));
  co_return _nesneler(cevap);
}

// Anything but an array gives an empty list, and items that are no objects are dropped: [{"a":1},
// 5, null] leaves one item.
QList<Json> Mesai::_nesneler(const Json &cevap) {
  QList<Json> liste;
  if (!cevap.is_array()) return liste;
  for (const auto &o : cevap)
    if (o.is_object()) liste.append(o);
  return liste;
}

// Business "f1", courier "t1" and kind "yan" give "firmalar/f1/yanKuryeler/t1/mesaiProgrami".
// Every kind other than "yan", an empty one included, goes under "kuryeler".
QString Mesai::programYolu(const QString &firmaKodu, const QString &tel, const QString &tur) {
  return QStringLiteral("firmalar/") + firmaKodu + u'/' +
         (tur == QLatin1String("yan") ? QStringLiteral("yanKuryeler") : QStringLiteral("kuryeler")) + u'/' +
         tel + QStringLiteral("/mesaiProgrami");
}

// Sets a flag beside the courier's program instead of calling a procedure. The choice between the
// two courier branches must stay the same as in programYolu.
QCoro::Task<> Mesai::komut(QString firmaKodu, QString tel, QString tur) {
  const QString yol =
      QStringLiteral("firmalar/") + firmaKodu + u'/' +
      (tur == QLatin1String("yan") ? QStringLiteral("yanKuryeler") : QStringLiteral("kuryeler")) + u'/' +
      tel + QStringLiteral("/zorlaMesaiBaslat");
  Json adim = Json::object();
  // The whole path is one key of the object, not a nesting of objects.
  adim[json::ss(yol)] = true;
  co_await Agac::yaz(std::move(adim));
}

// A day off stores "izin" in both fields, so its hours are lost: a day off holding 10:00 to 16:00
// is read back by _programdan as a day off with 09:00 to 18:00. A conflict note is not stored
// either.
Json Mesai::_programJson(const mesai::HaftalikProgram &program) {
  Json m = Json::object();
  for (const QString &ad : mesai::gunAdlari()) {
    // Every day must be there: a partial program would wipe the missing days.
    if (!program.contains(ad)) throw std::invalid_argument("Haftalık programda bir gün eksik.");
    const MesaiGunu &g = program.value(ad);
    Json gun = Json::object();
    gun["baslangic"] = g.izin ? std::string("izin") : json::ss(g.baslangic);
    gun["bitis"] = g.izin ? std::string("izin") : json::ss(g.bitis);
    m[json::ss(ad)] = gun;
  }
  return m;
}

// Gives every day of the week whatever the input. A missing or malformed day becomes a working day
// from 09:00 to 18:00, not a day off.
mesai::HaftalikProgram Mesai::_programdan(const Json &deger) {
  mesai::HaftalikProgram p;
  for (const QString &ad : mesai::gunAdlari()) {
    Json gun = Json::object();
    if (deger.is_object()) {
      auto it = deger.find(json::ss(ad));
      if (it != deger.end() && it->is_object()) gun = *it;
    }
    const QString bas = havuz::str(gun, "baslangic");
    const QString bit = havuz::str(gun, "bitis");
    MesaiGunu g;
    g.baslangic = (bas.isEmpty() || bas == QLatin1String("izin")) ? QStringLiteral("09:00") : bas;
    g.bitis = (bit.isEmpty() || bit == QLatin1String("izin")) ? QStringLiteral("18:00") : bit;
    // Only the start decides on a day off: "izin" with an end of 17:00 gives a day off that
    // carries 09:00 and 17:00.
    g.izin = bas == QLatin1String("izin");
    auto c = gun.find("cakisma");
    if (c != gun.end() && c->is_object()) {
      QString firmaAdi = havuz::str(*c, "firmaAdi");
      // The business code stands in when the conflict carries no name.
      if (firmaAdi.isEmpty()) firmaAdi = havuz::str(*c, "firmaKodu");
      g.cakisma = MesaiCakismasi{firmaAdi, havuz::str(*c, "istenen")};
    }
    p.insert(ad, g);
  }
  return p;
}

QCoro::Task<> Mesai::programiKaydet(QString firmaKodu, QString tel, mesai::HaftalikProgram program,
                                    QString tur) {
  Json adim = Json::object();
  // The object is built before the write begins, so a program with a missing day throws here and
  // the stored one stays untouched.
  adim[json::ss(programYolu(firmaKodu, tel, tur))] = _programJson(program);
  co_await Agac::yaz(std::move(adim));
}

QCoro::Task<std::optional<mesai::HaftalikProgram>> Mesai::programiGetir(QString firmaKodu, QString tel,
                                                                        QString tur) {
  const Json d = co_await Agac::oku(programYolu(firmaKodu, tel, tur));
  // Without this test an absent program would look like a full week of default hours, since
  // _programdan fills every day.
  if (!d.is_object()) co_return std::nullopt;
  co_return _programdan(d);
}

// Passes whatever is stored, even no program at all, to programiCoz, so there is no separate
// "nothing" result as in programiGetir.
QCoro::Task<mesai::CozulmusProgram> Mesai::programHam(QString firmaKodu, QString tel, QString tur) {
  const Json d = co_await Agac::oku(programYolu(firmaKodu, tel, tur));
  co_return mesai::programiCoz(d);
}

// Uses the same path and decoder as programHam, so both give a program in the same form. The
// caller owns the returned stream.
std::unique_ptr<PaketAkisi<mesai::CozulmusProgram>> Mesai::programDinle(QString firmaKodu, QString tel,
                                                                        QString tur) {
  return veri_akis::yolAkisi<mesai::CozulmusProgram>(programYolu(firmaKodu, tel, tur),
                                                     [](const Json &d) { return mesai::programiCoz(d); });
}
