/*
 * Answers HTTP requests the way a hosted back end would, from a scenario in JSON and an SQLite
 * store. baslat() opens the store, reads or makes the keys, starts the servers and lays the
 * scenario, in that order. After that each request enters isle(), which records it, applies a
 * planned fault or hands it to yonlendir(), and adds the common headers. Settings, answers and
 * tables are held in memory and shared by all handlers; tables and stored values are also written
 * to the database. Control requests under /_denetim/ change that shared state while the program
 * runs.
 */
#include "arka_uc.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <cstdlib>

#include "gercek_zamanli.h"
#include "jeton.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

// A scenario value "ANSWER or [ANSWER, ...]" as a list.
Json cevapListesi(const Json &deger) {
  // Null gives an empty list, so a name declared with null has no answer to choose from.
  if (deger.is_array()) return deger;
  Json liste = Json::array();
  if (!deger.is_null()) liste.push_back(deger);
  return liste;
}

// Maps each name to a list of answers. A missing or malformed section gives an empty object, and
// because a single answer is wrapped in a list, cevapSec() can walk all entries in the same way.
Json cevapTablosu(const Json &senaryo, const char *anahtar) {
  Json tablo = Json::object();
  if (senaryo.is_object() && senaryo.contains(anahtar) && senaryo[anahtar].is_object()) {
    for (auto it = senaryo[anahtar].begin(); it != senaryo[anahtar].end(); ++it)
      tablo[it.key()] = cevapListesi(it.value());
  }
  return tablo;
}

// The demo web site's address (demo_web.cpp), once it listens.
QString &webSitesi() {
  // One string for the whole process, empty until baslat() fills it. A "$webAdres" resolved before
  // then would come out as the bare path.
  static QString a;
  return a;
}

// Values that a scenario cannot write as constants: {"$simdi": ms} is the
// stand-in's clock now plus ms and {"$bugun": ms} the start of today in Turkey
// time (UTC+3) plus ms, so that orders and shifts stay "today";
// {"$adres": "/storage/…"} is the path on the stand-in's own address (its
// port is chosen at start). Everything else is kept. In seeds (`tohum`) a
// moment of today never lies after now (`bugunkuTohum`).
void degerleriCoz(Json &deger, qint64 simdiMs, const QString &adres, bool tohum = false) {
  if (deger.is_object()) {
    // Only an object with exactly one key can be a placeholder. {"$simdi": 0, "x": 1} has two, so
    // it is kept as an ordinary object and only its members are visited.
    if (deger.size() == 1) {
      const auto it = deger.begin();
      if (it.key() == "$adres" && it.value().is_string()) {
        deger = json::ss(adres + json::metin(it.value()));
        return;
      }
      if (it.key() == "$webAdres" && it.value().is_string()) {
        deger = json::ss(webSitesi() + json::metin(it.value()));
        return;
      }
      if (it.key() == "$simdiIso" && it.value().is_number()) {
        // A fraction of a millisecond is cut off here, since the number is read as a double and
        // then cast.
        const qint64 fark = static_cast<qint64>(it.value().get<double>());
        deger =
            QDateTime::fromMSecsSinceEpoch(simdiMs + fark, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
        return;
      }
      // {"$bugunOlan": ms}: a moment of today that has happened (an arrival,
      // an order's time), kept before now as a seed is, at every answer.
      const bool olan = it.key() == "$bugunOlan";
      const bool simdi = it.key() == "$simdi", bugun = olan || it.key() == "$bugun";
      if ((simdi || bugun) && it.value().is_number()) {
        // Whole numbers are read directly as 64-bit values; only a number written with a fraction
        // goes through double.
        const qint64 fark = it.value().is_number_integer() ? it.value().get<qint64>()
                                                           : static_cast<qint64>(it.value().get<double>());
        constexpr qint64 gun = 86400000, tr = 3 * 3600000;
        // Shifts to UTC+3, cuts to whole days and shifts back. With simdiMs = 943200000 (22:00 UTC
        // on day 10) the sum is 954000000, which cuts to 950400000, and the result is 939600000:
        // 21:00 UTC, which is midnight in Turkey. The time since then is 3600000, one hour.
        const qint64 gunBasi = (simdiMs + tr) / gun * gun - tr;
        // The new value is worked out in full before it replaces the object that "it" points into.
        // "$simdi" ignores the seed flag; the day-based forms pass through bugunkuTohum() for
        // seeds and for "$bugunOlan".
        deger =
            simdi ? simdiMs + fark : gunBasi + (tohum || olan ? bugunkuTohum(fark, simdiMs - gunBasi) : fark);
        return;
      }
    }
    // Reached by ordinary objects, and by one-key objects whose key or value type fits no
    // placeholder. Members are changed in place, at any depth.
    for (auto it = deger.begin(); it != deger.end(); ++it) degerleriCoz(it.value(), simdiMs, adres, tohum);
  } else if (deger.is_array()) {
    for (Json &v : deger) degerleriCoz(v, simdiMs, adres, tohum);
  }
}

// An answer's "aralik" {"alan", "bas", "bit"}: of a list answer, only the
// elements whose field lies within the two argument values (inclusive).
Json araliktaKalanlar(const Json &liste, const Json &aralik, const Json &arguman) {
  // Without a list or without an "aralik" object there is nothing to filter, and the answer goes
  // out whole.
  if (!liste.is_array() || !aralik.is_object()) return liste;
  const std::string alanAdi = json::metin(alan(aralik, "alan")).toStdString();
  // "bas" and "bit" hold the names of arguments, not the limits themselves. With "bas": "p_from"
  // the lower limit is whatever the caller sent as p_from.
  const Json bas = alan(arguman, json::metin(alan(aralik, "bas")).toStdString().c_str());
  const Json bit = alan(arguman, json::metin(alan(aralik, "bit")).toStdString().c_str());
  Json kalan = Json::array();
  for (const Json &o : liste) {
    const Json v = alan(o, alanAdi.c_str());
    // An element whose field is not a number is dropped, even when neither limit was sent.
    if (!v.is_number()) continue;
    // A limit that is not a number leaves its side open. With limits 10 and 20, the values 10 and
    // 20 stay and 21 goes; with only the lower limit, 21 stays too.
    if (bas.is_number() && v.get<double>() < bas.get<double>()) continue;
    if (bit.is_number() && v.get<double>() > bit.get<double>()) continue;
    kalan.push_back(o);
  }
  return kalan;
}

}  // namespace

// Works on a copy, so the scenario keeps its placeholders and each call resolves them against the
// clock of that moment. Resolving comes before filtering because araliktaKalanlar() drops fields
// that are not yet numbers.
Json ArkaUc::cevapDegeri(const Json &cevap, const Json &arguman) const {
  Json sonuc = alan(cevap, "cevap");
  degerleriCoz(sonuc, simdi() * 1000, adres());
  return araliktaKalanlar(sonuc, alan(cevap, "aralik"), arguman);
}

// Resolves placeholders in place, without the limit that holds seeds before now. simdi() counts
// seconds, hence the factor 1000.
void ArkaUc::zamanlariCoz(Json &deger) const { degerleriCoz(deger, simdi() * 1000, adres()); }

// The variant for seed data: moments of today are kept from lying after now.
void ArkaUc::tohumZamanlariniCoz(Json &deger) const { degerleriCoz(deger, simdi() * 1000, adres(), true); }

// Only stores the path. The object has no database, keys or servers until baslat() has returned
// true.
ArkaUc::ArkaUc(QString veriDosyasi, QObject *ust) : QObject(ust), veriDosyasi_(std::move(veriDosyasi)) {}

// http_ goes before gz_ because its socket handler passes connections to gz_. Qt wants no handle
// left on a connection that is removed, so the name is read first, then db_ is closed and replaced
// by an empty handle, and only then is the connection removed.
ArkaUc::~ArkaUc() {
  delete http_;
  delete web_;
  delete gz_;
  const QString ad = db_.connectionName();
  db_.close();
  db_ = QSqlDatabase();
  if (!ad.isEmpty()) QSqlDatabase::removeDatabase(ad);
}

// Port 0 in the address means that the web server has not been made yet.
QString ArkaUc::webAdresi() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(web_ ? web_->port() : 0);
}

QString ArkaUc::adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(http_ ? http_->port() : 0); }

qint64 ArkaUc::simdi() const {
  // "saat_farki_s" moves the stand-in's clock, so that tests can age tokens without waiting.
  const Json fark = alan(ayarlar_, "saat_farki_s", 0);
  return QDateTime::currentSecsSinceEpoch() + (fark.is_number() ? fark.get<qint64>() : 0);
}

// The steps depend on each other: the keys come out of the database, the servers use the keys, and
// the seeds may contain the servers' addresses. On failure it returns false and fills *hata if
// given; what was already created stays until the destructor.
bool ArkaUc::baslat(quint16 port, const Json &senaryo, QString *hata) {
  if (!veriAc(hata)) return false;
  const Json anahtarlar = kaliciOku(QStringLiteral("anahtarlar"));
  if (anahtarlar.is_object()) {
    // A data file of an earlier run: keep its keys (tokens stay valid) and its data.
    anahtar_ = json::metin(alan(anahtarlar, "anahtar")).toLatin1();
    denetim_ = json::metin(alan(anahtarlar, "denetim")).toLatin1();
    imzaAnahtari_ = json::metin(alan(anahtarlar, "imza")).toLatin1();
  } else {
    // Reached when nothing usable is stored, which is the case at each start with an in-memory
    // database. The three values are saved at once so that a later run on the same data file finds
    // them.
    anahtar_ = "sb_publishable_" + jeton::rastgele(32);
    denetim_ = jeton::rastgele(40);
    imzaAnahtari_ = jeton::rastgele(48);
    Json a = Json::object();
    a["anahtar"] = anahtar_.toStdString();
    a["denetim"] = denetim_.toStdString();
    a["imza"] = imzaAnahtari_.toStdString();
    kaliciYaz(QStringLiteral("anahtarlar"), a);
  }

  GercekZamanliSunucu::Ayarlar ga;
  ga.anahtarGecerli = [this](const QString &k) { return !k.isEmpty() && k.toLatin1() == anahtar_; };
  ga.jetonCoz = [this](const QString &j) { return jetonCoz(j); };
  // Made before http_, whose second handler uses gz_ for the sockets it is given.
  gz_ = new GercekZamanliSunucu(std::move(ga));
  http_ = new HttpSunucu([this](const HttpIstek &i) { return isle(i); },
                         [this](QTcpSocket *s) { gz_->baglantiAl(s); });
  if (!http_->dinle(port)) {
    if (hata) *hata = QStringLiteral("port %1 dinlenemedi").arg(port);
    return false;
  }
  // Listens on port 0, and webAdresi() then reads the port really in use from the server. Sockets
  // offered to this server for a live connection are closed.
  web_ = new HttpSunucu([this](const HttpIstek &i) { return demoWeb(i); }, [](QTcpSocket *s) { s->close(); });
  if (!web_->dinle(0)) {
    if (hata) *hata = QStringLiteral("demo web sitesi için port dinlenemedi");
    return false;
  }
  webSitesi() = webAdresi();
  // Loaded once the port is known (the scenario may name the stand-in's own
  // address); no request is read before this returns.
  senaryoYukle(senaryo, !anahtarlar.is_object());
  // Run once now, so that the laid data is worked through before the first request, and then every
  // five seconds so that passing time alone can have an effect.
  yoldaGecikmeleri();
  auto *gecikmeSayaci = new QTimer(this);
  connect(gecikmeSayaci, &QTimer::timeout, this, [this] { yoldaGecikmeleri(); });
  gecikmeSayaci->start(5000);
  return true;
}

std::optional<Json> ArkaUc::jetonCoz(const QString &j) const {
  Json iddialar;
  if (jeton::coz(j.toLatin1(), imzaAnahtari_, simdi(), &iddialar) != jeton::Sonuc::Gecerli)
    return std::nullopt;
  // A correctly signed token for another role is refused as well. The publishable key is no user
  // token; fonksiyon() compares it separately.
  if (alan(iddialar, "role") != "authenticated") return std::nullopt;
  return iddialar;
}

// ---------------------------------------------------------------- data store

bool ArkaUc::veriAc(QString *hata) {
  // The connection name is fixed and Qt replaces a connection that is added again under the same
  // name, so one process can hold one open store of this kind at a time.
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("yerel-arka-uc"));
  // An empty path selects an in-memory database, whose contents end with the connection.
  db_.setDatabaseName(veriDosyasi_.isEmpty() ? QStringLiteral(":memory:") : veriDosyasi_);
  if (!db_.open()) {
    if (hata) *hata = db_.lastError().text();
    return false;
  }
  QSqlQuery q(db_);
  // Each statement does nothing if its table exists, so a data file from an earlier run keeps its
  // rows. "sira" is part of the key of tablo_satirlari because the order of rows is data too.
  const char *tablolar[] = {
      "CREATE TABLE IF NOT EXISTS kalici (ad TEXT PRIMARY KEY, deger TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS tablo_satirlari (tablo TEXT NOT NULL, sira INTEGER NOT NULL, satir TEXT "
      "NOT NULL,"
      " PRIMARY KEY (tablo, sira))",
      "CREATE TABLE IF NOT EXISTS agac_dugumleri (yol TEXT PRIMARY KEY, firma TEXT, veri TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS depo_nesneleri (kova TEXT NOT NULL, yol TEXT NOT NULL, kimlik TEXT NOT "
      "NULL,"
      " tur TEXT NOT NULL, veri BLOB NOT NULL, zaman INTEGER NOT NULL, PRIMARY KEY (kova, yol))",
  };
  for (const char *t : tablolar) {
    if (!q.exec(QString::fromLatin1(t))) {
      if (hata) *hata = q.lastError().text();
      return false;
    }
  }
  return true;
}

// Stores one named value as JSON text, replacing the value that had the name before.
void ArkaUc::kaliciYaz(const QString &ad, const Json &deger) {
  genelYazim();
  QSqlQuery q(db_);
  q.prepare(QStringLiteral("INSERT OR REPLACE INTO kalici (ad, deger) VALUES (?, ?)"));
  q.addBindValue(ad);
  q.addBindValue(QString::fromUtf8(json::yaz(deger)));
  q.exec();
}

// A name that is not there, a failed query and text that does not parse all give null. Callers
// therefore test for the type they expect, as baslat() does before it makes new keys.
Json ArkaUc::kaliciOku(const QString &ad) const {
  QSqlQuery q(db_);
  q.prepare(QStringLiteral("SELECT deger FROM kalici WHERE ad = ?"));
  q.addBindValue(ad);
  if (!q.exec() || !q.next()) return nullptr;
  Json j = json::ayristir(q.value(0).toString().toUtf8());
  return j.is_discarded() ? Json() : j;
}

// Sessions and refresh entries are stored as one value, so the file never holds one of them newer
// than the other.
void ArkaUc::oturumlariKaydet() {
  Json j = Json::object();
  j["oturumlar"] = oturumlar_;
  j["yenilemeler"] = yenilemeler_;
  kaliciYaz(QStringLiteral("oturumlar"), j);
}

// Lays a scenario. Settings, users, answers and procedures are taken from it in both modes. With
// veriDahil the stored data is replaced by the scenario's seeds; without it the data of the file
// stays and the seeds are not read. A scenario that is not an object counts as an empty one.
void ArkaUc::senaryoYukle(const Json &senaryo, bool veriDahil, const Json &ayarUstu) {
  static const Json bosSenaryo = Json::object();
  const Json &s = senaryo.is_object() ? senaryo : bosSenaryo;
  turetilenler_.clear();
  genelYazim();
  // The settings come first because simdi() reads its offset from them, and the seeds further down
  // are resolved against that clock.
  ayarlar_ = alan(s, "ayarlar", Json::object());
  if (!ayarlar_.is_object()) ayarlar_ = Json::object();
  // Laid over the scenario's own settings key by key, so that a caller can move the clock without
  // changing the scenario text.
  if (ayarUstu.is_object())
    for (auto it = ayarUstu.begin(); it != ayarUstu.end(); ++it) ayarlar_[it.key()] = it.value();
  siparisYolu_ = alan(s, "siparis_yolu");
  if (!siparisYolu_.is_object()) siparisYolu_ = nullptr;
  arsiv_ = alan(s, "arsiv");
  if (!arsiv_.is_object()) arsiv_ = nullptr;
  arsivKonumlari_ = Json::object();
  kullanicilar_ = alan(s, "kullanicilar", Json::array());
  if (!kullanicilar_.is_array()) kullanicilar_ = Json::array();
  cevaplar_ = Json::object();
  cevaplar_["rpc"] = cevapTablosu(s, "rpc");
  // The section is called "fonksiyonlar" in the scenario but kept under "fonksiyon", the name that
  // cevapSec() and oneCevapKoy() use.
  cevaplar_["fonksiyon"] = cevapTablosu(s, "fonksiyonlar");
  kayitTurleri_ = alan(s, "kayitlar", Json::object());
  if (!kayitTurleri_.is_object()) kayitTurleri_ = Json::object();
  yordamlar_ = alan(s, "yordamlar", Json::object());
  if (!yordamlar_.is_object()) yordamlar_ = Json::object();
  // A declared procedure is answered from its records: a fixed answer of the
  // same name in the scenario gives way (answers put later by tests still win).
  for (auto it = yordamlar_.begin(); it != yordamlar_.end(); ++it) cevaplar_["rpc"].erase(it.key());
  depolar_ = alan(s, "depolar", Json::array());
  if (!depolar_.is_array()) depolar_ = Json::array();
  // Planned faults belong to the scenario before and do not carry over to the new one.
  aksakliklar_.clear();
  if (http_ && alan(ayarlar_, "istek_suresi_ms").is_number())
    http_->istekSuresiMs = ayarlar_["istek_suresi_ms"].get<int>();

  if (!veriDahil) {
    // Data of the file: the tree documents, the table rows, the sessions.
    agac_ = Json::object();
    QSqlQuery q(db_);
    // Sorted by path, a parent comes before the paths below it: "a" sorts before "a/b".
    q.exec(QStringLiteral("SELECT yol, veri FROM agac_dugumleri ORDER BY yol"));
    while (q.next()) {
      const Json v = json::ayristir(q.value(1).toString().toUtf8());
      if (!v.is_discarded()) agacYaz(q.value(0).toString(), v);
    }
    tablolar_.clear();
    q.exec(QStringLiteral("SELECT tablo, satir FROM tablo_satirlari ORDER BY tablo, sira"));
    while (q.next()) {
      const Json v = json::ayristir(q.value(1).toString().toUtf8());
      // Rows come back in the order of "sira", so the array in memory has the order it was saved
      // with. Rows that are not objects are left out.
      if (v.is_object()) tabloSatirlari(q.value(0).toString()).push_back(v);
    }
    // Accounts opened in an earlier run are not part of the scenario. They are added after the
    // scenario's users so that they can still sign in.
    const Json ekler = kaliciOku(QStringLiteral("ek_kullanicilar"));
    if (ekler.is_array())
      for (const Json &k : ekler) kullanicilar_.push_back(k);
    const Json o = kaliciOku(QStringLiteral("oturumlar"));
    oturumlar_ = alan(o, "oturumlar", Json::object());
    yenilemeler_ = alan(o, "yenilemeler", Json::object());
    return;
  }

  QSqlQuery q(db_);
  db_.transaction();
  // Rows and stored objects are emptied here, but not the tree table: the tree is saved further
  // down by comparison with the one before.
  q.exec(QStringLiteral("DELETE FROM tablo_satirlari"));
  q.exec(QStringLiteral("DELETE FROM depo_nesneleri"));
  db_.commit();
  // Sessions of the old scenario end here, in memory and in the store, and so do the accounts
  // added while it was in use.
  oturumlar_ = Json::object();
  yenilemeler_ = Json::object();
  oturumlariKaydet();
  kaliciYaz(QStringLiteral("ek_kullanicilar"), Json::array());

  // The tree is compared with the one before: listeners see the documents
  // that the new scenario changed, added or removed.
  const Json onceki = agac_;
  Json yeni = alan(s, "agac", Json::object());
  tohumZamanlariniCoz(yeni);
  // Changes agac_ in memory first. agacKaydet() then has both states to compare: the copy in
  // "onceki" and the new tree.
  agacYaz(QString(), yeni.is_object() ? yeni : Json::object());
  db_.transaction();
  agacKaydet(onceki, QString());
  db_.commit();

  tablolar_.clear();
  Json tablolar = alan(s, "tablolar", Json::object());
  // Resolved once, before the rows are stored. A seeded time is therefore a fixed number from then
  // on, unlike the times in answers, which are worked out at each call.
  tohumZamanlariniCoz(tablolar);
  if (tablolar.is_object()) {
    for (auto it = tablolar.begin(); it != tablolar.end(); ++it) {
      const QString ad = json::qs(it.key());
      // Rows are put straight into the table and saved once per table, without satirDegisikligi(),
      // so listeners get no notice for each seeded row. A table whose value is not an array still
      // comes into being, with no rows.
      Json &satirlar = tabloSatirlari(ad);
      if (it.value().is_array())
        for (const Json &satir : it.value())
          if (satir.is_object()) satirlar.push_back(satir);
      tabloKaydet(ad);
    }
  }
  kayitTohumla();
  // Optional stored objects: [{"kova","yol","tur","metin" or "taban64"}].
  const Json nesneler = alan(s, "nesneler", Json::array());
  if (nesneler.is_array()) {
    for (const Json &n : nesneler) {
      QSqlQuery e(db_);
      e.prepare(
          QStringLiteral("INSERT OR REPLACE INTO depo_nesneleri (kova, yol, kimlik, tur, veri, zaman) "
                         "VALUES (?, ?, ?, ?, ?, ?)"));
      e.addBindValue(json::metin(alan(n, "kova")));
      e.addBindValue(json::metin(alan(n, "yol")));
      e.addBindValue(QString::fromLatin1(jeton::rastgele(16)));
      e.addBindValue(json::metin(alan(n, "tur", "text/plain")));
      // If both forms are given, "taban64" wins over "metin". Two entries with the same bucket and
      // path leave only the later one, since the insert replaces.
      const Json taban64 = alan(n, "taban64");
      e.addBindValue(taban64.is_string() ? QByteArray::fromBase64(json::metin(taban64).toLatin1())
                                         : json::metin(alan(n, "metin")).toUtf8());
      e.addBindValue(QDateTime::currentMSecsSinceEpoch());
      e.exec();
    }
  }
}

// Gives the live array, creating an empty one for an unknown name. Changes made through the
// reference reach the database only with tabloKaydet(). Passing false for yazim marks a plain
// read, which does not raise the table's version.
Json &ArkaUc::tabloSatirlari(const QString &ad, bool yazim) {
  if (yazim) tabloYazildi(ad);
  auto it = tablolar_.find(ad);
  if (it == tablolar_.end()) it = tablolar_.insert(ad, Json::array());
  return it.value();
}

// One counter serves all tables, so a version number is never given twice. From 0, writes to A, B
// and A leave A at 3 and B at 2.
void ArkaUc::tabloYazildi(const QString &ad) { tabloSurumleri_[ad] = ++yazimSayaci_; }

void ArkaUc::tabloKaydet(const QString &ad) {
  tabloYazildi(ad);
  // Without a data file nothing reads the rows back from the database: the
  // tables in memory are the data (a lay of the demo writes 2 MB of rows).
  if (veriDosyasi_.isEmpty()) return;
  // A table is small in tests: write all its rows again in one transaction,
  // so that the file never holds half of a write.
  db_.transaction();
  QSqlQuery q(db_);
  q.prepare(QStringLiteral("DELETE FROM tablo_satirlari WHERE tablo = ?"));
  q.addBindValue(ad);
  q.exec();
  // Rows are numbered from 0 again at each save, so the order in the array becomes the order in
  // the file, with no gaps after a deletion.
  int sira = 0;
  QSqlQuery e(db_);
  e.prepare(QStringLiteral("INSERT INTO tablo_satirlari (tablo, sira, satir) VALUES (?, ?, ?)"));
  // Read with false: saving has already been counted as a write above.
  for (const Json &satir : tabloSatirlari(ad, false)) {
    e.bindValue(0, ad);
    e.bindValue(1, sira++);
    e.bindValue(2, QString::fromUtf8(json::yaz(satir)));
    e.exec();
  }
  db_.commit();
}

// Passes a change on to the live listeners. Before baslat() has made gz_ it does nothing.
void ArkaUc::bildir(const QString &tablo, const QString &tur, const Json &kayit, const Json &eski) {
  if (gz_) gz_->degisiklik(tablo, tur, kayit, eski);
}

// Applies one change to the table in memory, saves it and then tells the listeners. The notice
// comes last so that a client that reads again on receiving it finds the new state. Changes named
// agac_dugumleri are only announced, since the tree is not kept as table rows.
void ArkaUc::satirDegisikligi(const QString &tablo, const QString &tur, const Json &kayit, const Json &eski) {
  if (tablo.isEmpty()) return;
  if (tablo != QLatin1String("agac_dugumleri")) {
    Json &satirlar = tabloSatirlari(tablo);
    if (tur == QLatin1String("INSERT") && kayit.is_object()) {
      satirlar.push_back(kayit);
    } else if (tur == QLatin1String("UPDATE") && kayit.is_object()) {
      // The row to replace: the one matching the old record, else the same id.
      Json anahtar = eski.is_object() && !eski.empty() ? eski : Json::object();
      if (anahtar.empty() && kayit.contains("id")) anahtar["id"] = kayit["id"];
      bool bulundu = false;
      if (!anahtar.empty()) {
        // Each matching row is replaced, not just the first, and the new record takes the place of
        // the whole row: fields that it lacks are gone.
        for (Json &s : satirlar) {
          if (altKume(anahtar, s)) {
            s = kayit;
            bulundu = true;
          }
        }
      }
      // An update that matches no row adds the record, so a change can be sent for a row that was
      // never seeded.
      if (!bulundu) satirlar.push_back(kayit);
    } else if (tur == QLatin1String("DELETE")) {
      // The old record names the rows to remove, and the new one stands in when there is no old
      // object. An empty key removes nothing.
      const Json anahtar = eski.is_object() ? eski : kayit;
      if (anahtar.is_object() && !anahtar.empty()) {
        Json kalan = Json::array();
        for (const Json &s : satirlar)
          if (!altKume(anahtar, s)) kalan.push_back(s);
        satirlar = kalan;
      }
    }
    tabloKaydet(tablo);
  }
  bildir(tablo, tur, kayit, eski);
}

// ---------------------------------------------------------------- scenario answers

// An answer's "anahtarlar": every named key is in the arguments (or body),
// whatever its value, so that calls told apart by their keys answer apart.
static bool anahtarlarVar(const Json &anahtarlar, const Json &arguman) {
  // No list means no condition. An entry that is not a string, or arguments that are not an
  // object, make the condition fail.
  if (!anahtarlar.is_array()) return true;
  for (const Json &a : anahtarlar)
    if (!a.is_string() || !arguman.is_object() || !arguman.contains(a.get<std::string>())) return false;
  return true;
}

// Picks the first answer in the list whose conditions all hold, so the order in the scenario
// decides and narrower answers belong before general ones. Choosing can use an answer up, so a
// request must call this only once.
std::optional<Json> ArkaUc::cevapSec(const char *tur, const QString &ad, const Json &arguman,
                                     const Json &sorgu) {
  Json &tablo = cevaplar_[tur];
  auto it = tablo.find(json::ss(ad));
  if (it == tablo.end() || !it->is_array()) return std::nullopt;
  Json &liste = *it;
  for (size_t i = 0; i < liste.size(); ++i) {
    Json &c = liste[i];
    if (!c.is_object()) continue;
    if (c.contains("arguman") && !altKume(c["arguman"], arguman)) continue;
    if (c.contains("sorgu") && !altKume(c["sorgu"], sorgu)) continue;
    if (c.contains("anahtarlar") && !anahtarlarVar(c["anahtarlar"], arguman)) continue;
    // Copied before the count is changed, because the erase below invalidates the reference c.
    Json secilen = c;
    const Json adet = alan(c, "adet");
    // "adet" is how often an answer may still be given; without it the answer never runs out. With
    // 2, the first call lowers it to 1 and the second removes the entry, so a third call gets the
    // next answer that fits.
    if (adet.is_number_integer()) {
      if (adet.get<long long>() <= 0) continue;
      genelYazim();
      const long long kalan = adet.get<long long>() - 1;
      if (kalan <= 0) {
        liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        c["adet"] = kalan;
      }
    }
    return secilen;
  }
  return std::nullopt;
}

// Carries out what an answer brings with it: row changes first, then writes to the tree, then new
// answers. It takes effect at the call that gets the answer, so the caller's next request sees the
// new state.
void ArkaUc::cevapSonrasi(const Json &cevap) {
  const Json gz = alan(cevap, "gercek_zamanli");
  if (gz.is_array()) {
    for (const Json &d : gz)
      satirDegisikligi(json::metin(alan(d, "tablo")), json::metin(alan(d, "tur", "INSERT")), alan(d, "kayit"),
                       alan(d, "eski"));
  }
  const Json adimlar = alan(alan(cevap, "sonra"), "agac_yaz");
  if (adimlar.is_array()) agacAdimlari(adimlar);
  // Answers put first, as POST cevap does, so that a write changes what the
  // next read gets; the last of the list comes out first.
  const Json yeniler = alan(alan(cevap, "sonra"), "cevaplar");
  if (yeniler.is_array())
    for (const Json &c : yeniler) oneCevapKoy(c);
}

// Puts an answer in front of the others for its name, where cevapSec() meets it first. With
// "adet": 1 it covers a single call and the former answers then apply again. Returns false for
// another kind or an empty name.
bool ArkaUc::oneCevapKoy(const Json &tanim) {
  const QString tur = json::metin(alan(tanim, "tur"));
  const QString ad = json::metin(alan(tanim, "ad"));
  if ((tur != QLatin1String("rpc") && tur != QLatin1String("fonksiyon")) || ad.isEmpty()) return false;
  Json c = tanim;
  // These two only say where the answer belongs; they are not kept as part of it.
  c.erase("tur");
  c.erase("ad");
  genelYazim();
  Json &liste = cevaplar_[json::ss(tur)][json::ss(ad)];
  if (!liste.is_array()) liste = Json::array();
  liste.insert(liste.begin(), c);
  return true;
}

// ---------------------------------------------------------------- routing

void ArkaUc::kaydet(const HttpIstek &istek) {
  // Keeps a request for tests to read back. The path and the decoded query are stored apart, and
  // the status is added by isle() once it is known.
  Json kayit = Json::object();
  kayit["yontem"] = istek.yontem.toStdString();
  kayit["yol"] = json::ss(istek.yol);
  kayit["sorgu"] = json::ss(QUrl::fromPercentEncoding(istek.sorgu));
  Json basliklar = Json::object();
  for (auto it = istek.basliklar.begin(); it != istek.basliklar.end(); ++it)
    basliklar[it.key().toStdString()] = QString::fromUtf8(it.value()).toStdString();
  kayit["basliklar"] = basliklar;
  if (istek.govde.isEmpty()) {
    kayit["govde"] = nullptr;
  } else {
    // A JSON body is kept as a value, so tests can compare fields. Any other body is kept as text,
    // from its first 100000 bytes at most; an empty body is null.
    const Json j = json::ayristir(istek.govde);
    kayit["govde"] = j.is_discarded() ? Json(QString::fromUtf8(istek.govde.left(100000)).toStdString()) : j;
  }
  istekler_.push_back(std::move(kayit));
}

void ArkaUc::cevapBasliklari(const HttpIstek &istek, HttpCevap &cevap) const {
  // Browsers hide most response headers from scripts of another origin unless they are listed as
  // exposed, so the ones a client reads are named here.
  cevap.baslikKoy("Access-Control-Allow-Origin", "*");
  cevap.baslikKoy("Access-Control-Expose-Headers",
                  "Content-Range, Range-Unit, X-Supabase-Api-Version, x-sb-error-code, x-relay-error");
  const QByteArray surum = istek.baslik("x-supabase-api-version");
  if (!surum.isEmpty()) cevap.baslikKoy("X-Supabase-Api-Version", surum);
}

// An empty result lets the request pass; otherwise the result is the refusal to send.
std::optional<HttpCevap> ArkaUc::gecitDenetimi(const HttpIstek &istek) const {
  // Public and signed storage addresses are opened without a key, as in a browser.
  if (istek.yol.startsWith(QLatin1String("/storage/v1/object/public/"))) return std::nullopt;
  // The exemption for signed addresses holds for GET alone; other methods on the same path need
  // the key.
  if (istek.yontem == "GET" && istek.yol.startsWith(QLatin1String("/storage/v1/object/sign/")))
    return std::nullopt;
  QByteArray anahtar = istek.baslik("apikey");
  // The query parameter counts only when the header is absent or empty.
  if (anahtar.isEmpty()) anahtar = istek.parametre(QStringLiteral("apikey")).toLatin1();
  Json g = Json::object();
  if (anahtar.isEmpty()) {
    g["message"] = "No API key found in request";
    g["hint"] = "No `apikey` request header or url param was found.";
    return jsonCevap(401, g);
  }
  if (anahtar != anahtar_) {
    g["message"] = "Invalid API key";
    g["hint"] = "Double check your Supabase `anon` or `service_role` API key.";
    return jsonCevap(401, g);
  }
  return std::nullopt;
}

// Takes a request from start to finish. Control requests and OPTIONS are neither recorded nor hit
// by planned faults, so a test's own steering does not use up a fault or show in the list.
HttpCevap ArkaUc::isle(const HttpIstek &istek) {
  HttpCevap cevap;
  const bool denetimIstegi = istek.yol.startsWith(QLatin1String("/_denetim/"));
  std::optional<Aksaklik> aksaklik;
  const bool kaydedildi = !denetimIstegi && istek.yontem != "OPTIONS";
  if (kaydedildi) {
    kaydet(istek);
    for (qsizetype i = 0; i < aksakliklar_.size(); ++i) {
      Aksaklik &a = aksakliklar_[i];
      // The text is looked for in the path and in the body, and an empty text fits each request.
      // Only the first fault that fits is applied.
      if (!a.icerir.isEmpty() && !istek.yol.toUtf8().contains(a.icerir) && !istek.govde.contains(a.icerir))
        continue;
      // Copied before the count is lowered, since removeAt() takes away the element that a refers
      // to.
      aksaklik = a;
      if (--a.adet <= 0) aksakliklar_.removeAt(i);
      break;
    }
  }
  // A dropped connection is recorded with status 0 and never reaches the routes, so it changes no
  // data.
  if (aksaklik && aksaklik->kopar) {
    cevap.kopar = true;
    istekler_.back()["durum"] = 0;
    fprintf(stderr, "%s %s kopar\n", istek.yontem.constData(), qPrintable(istek.yol));
    return cevap;
  }
  // A planned status takes the place of the real answer, and the request is not carried out. A
  // fault with only a delay has status 0 and goes the normal way below.
  if (aksaklik && aksaklik->durum > 0) {
    cevap.durum = aksaklik->durum;
    cevap.baslikKoy("Content-Type", "text/html");
    cevap.govde = aksaklik->govde;
  } else {
    try {
      cevap = yonlendir(istek);
    } catch (const std::exception &e) {
      // A fault of ours must not take the stand-in down.
      fprintf(stderr, "iç hata: %s\n", e.what());
      cevap = restHatasi(500, "XX000", QStringLiteral("internal error"));
    }
  }
  if (aksaklik) cevap.gecikmeMs = aksaklik->gecikmeMs;
  // The request may have changed data or the clock, so the delays are worked out again without
  // waiting for the timer.
  if (!istek.yol.startsWith(QLatin1String("/realtime/"))) yoldaGecikmeleri();
  // The recorded request keeps the status it was answered with.
  if (kaydedildi && !istekler_.empty()) istekler_.back()["durum"] = cevap.durum;
  cevapBasliklari(istek, cevap);
  fprintf(stderr, "%s %s %d\n", istek.yontem.constData(), qPrintable(istek.yol), cevap.durum);
  return cevap;
}

HttpCevap ArkaUc::yonlendir(const HttpIstek &istek) {
  const QString &yol = istek.yol;
  // Answered before the key checks, because a browser's preflight only names the headers it will
  // send and does not carry the key itself.
  if (istek.yontem == "OPTIONS") {
    HttpCevap c = bosCevap(204);
    c.baslikKoy("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS, HEAD");
    const QByteArray istenen = istek.baslik("access-control-request-headers");
    c.baslikKoy("Access-Control-Allow-Headers", istenen.isEmpty() ? QByteArray("*") : istenen);
    c.baslikKoy("Access-Control-Max-Age", "86400");
    return c;
  }
  if (yol.startsWith(QLatin1String("/_denetim/"))) {
    // An empty header is refused before the comparison, so it can never match.
    if (istek.baslik("x-denetim").isEmpty() || istek.baslik("x-denetim") != denetim_) {
      Json g = Json::object();
      g["message"] = "control key required";
      return jsonCevap(401, g);
    }
    // "/_denetim/" has 10 characters, so "/_denetim/istekler" is passed on as "istekler".
    return denetim(istek, yol.mid(10));
  }
  // The position in this array is the case number in the switch below; the two must be changed
  // together.
  static const QString onekler[] = {QStringLiteral("/auth/v1/"), QStringLiteral("/rest/v1/"),
                                    QStringLiteral("/storage/v1/"), QStringLiteral("/functions/v1/")};
  int hangi = -1;
  for (int i = 0; i < 4; ++i)
    if (yol.startsWith(onekler[i])) hangi = i;
  // An unknown path gets 404 before the key is looked at.
  if (hangi < 0) {
    Json g = Json::object();
    g["message"] = "no Route matched with those values";
    return jsonCevap(404, g);
  }
  if (auto red = gecitDenetimi(istek)) return *red;
  // Handlers get the path without its prefix: "/rest/v1/siparis" becomes "siparis".
  const QString alt = yol.mid(onekler[hangi].size());
  switch (hangi) {
    case 0:
      return kimlik(istek, alt);
    case 1:
      return rest(istek, alt);
    case 2:
      return depo(istek, alt);
    default:
      return fonksiyon(istek, alt);
  }
}

// ---------------------------------------------------------------- functions

bool ArkaUc::kullaniciEkle(const QString &email, const QString &sifre) {
  // The address must arrive trimmed and in lower case, as the callers pass it, because only the
  // stored side is normalised in the comparison. False means that a value was empty or the address
  // is taken.
  if (email.isEmpty() || sifre.isEmpty()) return false;
  for (const Json &k : kullanicilar_)
    if (json::metin(alan(k, "email")).trimmed().toLower() == email) return false;
  Json k = Json::object();
  k["id"] = json::ss(QUuid::createUuid().toString(QUuid::WithoutBraces));
  k["email"] = json::ss(email);
  k["sifre"] = json::ss(sifre);
  kullanicilar_.push_back(k);
  // The account is also stored apart from the scenario's users, which is where senaryoYukle()
  // finds it after a restart on the same data file.
  Json ekler = kaliciOku(QStringLiteral("ek_kullanicilar"));
  if (!ekler.is_array()) ekler = Json::array();
  ekler.push_back(k);
  kaliciYaz(QStringLiteral("ek_kullanicilar"), ekler);
  return true;
}

// Removes the account from the list in use and from the stored additions. An empty address is
// ignored, so callers may pass the result of a search that found nothing.
void ArkaUc::kullaniciSil(const QString &email) {
  if (email.isEmpty()) return;
  const auto ayni = [&](const Json &k) { return json::metin(alan(k, "email")).trimmed().toLower() == email; };
  Json kalan = Json::array();
  for (const Json &k : kullanicilar_)
    if (!ayni(k)) kalan.push_back(k);
  kullanicilar_ = std::move(kalan);
  const Json ekler = kaliciOku(QStringLiteral("ek_kullanicilar"));
  if (!ekler.is_array()) return;
  Json kalanEk = Json::array();
  for (const Json &k : ekler)
    if (!ayni(k)) kalanEk.push_back(k);
  // Written only if an entry went away; an account from the scenario itself is not in this list.
  if (kalanEk.size() != ekler.size()) kaliciYaz(QStringLiteral("ek_kullanicilar"), kalanEk);
}

// Answers a function call. After the token check a fixed answer from cevapSec() comes first, then
// a function declared over the records, and 404 if there is neither.
HttpCevap ArkaUc::fonksiyon(const HttpIstek &istek, const QString &ad) {
  // The platform's JWT check comes first: the anon key or a valid user token.
  const QByteArray yetki = istek.baslik("authorization");
  Json g = Json::object();
  if (!yetki.startsWith("Bearer ") && !yetki.startsWith("bearer ")) {
    g["code"] = 401;
    g["message"] = "Missing authorization header";
    return jsonCevap(401, g);
  }
  // "Bearer " is 7 characters long in either spelling.
  const QByteArray j = yetki.mid(7).trimmed();
  if (j != anahtar_ && !jetonCoz(QString::fromLatin1(j))) {
    g["code"] = 401;
    g["message"] = "Invalid JWT";
    return jsonCevap(401, g);
  }
  Json govde = istek.govde.isEmpty() ? Json::object() : json::ayristir(istek.govde);
  // A body that is not JSON is passed on as a string instead of being refused.
  if (govde.is_discarded()) govde = Json(QString::fromUtf8(istek.govde).toStdString());
  Json sorgu = Json::object();
  for (const auto &[k, v] : QUrlQuery(QString::fromUtf8(istek.sorgu)).queryItems(QUrl::FullyDecoded))
    sorgu[json::ss(k)] = json::ss(v);
  const std::optional<Json> c = cevapSec("fonksiyon", ad, govde, sorgu);
  if (!c && yordamlar_.contains(QStringLiteral("fonksiyon:%1").arg(ad).toStdString())) {
    // A function declared over the records ("fonksiyon:<name>" in
    // "yordamlar"): a responsible person's account is kept in the business's
    // list. "kullanici_ekle" {"email", "sifre", "varsa"} opens the account
    // from those body fields first; an address already taken answers "varsa".
    const QString yerel = QStringLiteral("fonksiyon:") + ad;
    Json tanim = alan(yordamlar_, yerel.toStdString().c_str());
    // Of several definitions the first whose "kosul" fits the body is taken, and one without
    // "kosul" fits always. If none fits, the definition is null and the account steps below are
    // skipped.
    if (tanim.is_array()) {
      Json secilen;
      for (const Json &y : tanim)
        if (y.is_object() && (!y.contains("kosul") || altKume(y["kosul"], govde))) {
          secilen = y;
          break;
        }
      tanim = secilen;
    }
    const Json ekle = alan(tanim, "kullanici_ekle");
    if (ekle.is_object()) {
      // Looked up in two steps: "email" in the definition names the body field to read. With
      // {"email": "eposta"} the address comes from the body's "eposta"; without it, from "email".
      const QString email =
          json::metin(alan(govde, json::metin(alan(ekle, "email", "email")).toStdString().c_str()))
              .trimmed()
              .toLower();
      const QString sifre =
          json::metin(alan(govde, json::metin(alan(ekle, "sifre", "sifre")).toStdString().c_str()));
      if (!kullaniciEkle(email, sifre)) return jsonCevap(200, alan(ekle, "varsa"), "application/json");
    }
    // "kullanici_sil" {"tur", "anahtar", "alan"}: the record that the body's
    // key names gives the address whose sign-in account closes with it (a
    // responsible person deleted).
    QString silinecek;
    // The address is looked up before kayitYolu() runs, because that call may remove the very
    // record that holds it.
    if (const Json sil = alan(tanim, "kullanici_sil"); sil.is_object()) {
      const std::string anahtarAlani = json::metin(alan(sil, "anahtar", "id")).toStdString();
      const Json anahtar = alan(govde, anahtarAlani.c_str());
      // Keys compared by their text form: the body's 7 names the record 7.
      const auto yazi = [](const Json &v) {
        // A string is taken as it is and anything else as its JSON text, so "7" and 7 both become
        // 7.
        return v.is_string() ? json::metin(v) : QString::fromStdString(v.dump());
      };
      for (const Json &k : tabloSatirlari(json::metin(alan(sil, "tur")), false))
        if (!anahtar.is_null() && yazi(alan(k, anahtarAlani.c_str())) == yazi(anahtar))
          silinecek = json::metin(alan(k, json::metin(alan(sil, "alan", "email")).toStdString().c_str()))
                          .trimmed()
                          .toLower();
    }
    // A 404 from kayitYolu() is not returned; it leads to the general "not found" answer below.
    if (std::optional<HttpCevap> y = kayitYolu(yerel, govde); y && y->durum != 404) {
      // The account is closed only once the record change has succeeded; an error status leaves it
      // open.
      if (y->durum < 400) kullaniciSil(silinecek);
      return *y;
    }
  }
  if (!c) {
    g["code"] = "NOT_FOUND";
    g["message"] = "Requested function was not found";
    return jsonCevap(404, g);
  }
  const Json secilen = *c;
  const Json ekle = alan(secilen, "kullanici_ekle");
  if (ekle.is_object()) {
    // An account made by the function (registration): from two body fields.
    const QString email =
        json::metin(alan(govde, json::metin(alan(ekle, "email", "email")).toStdString().c_str()))
            .trimmed()
            .toLower();
    const QString sifre =
        json::metin(alan(govde, json::metin(alan(ekle, "sifre", "sifre")).toStdString().c_str()));
    // Checked before cevapSonrasi(), so a refused registration announces no rows and writes
    // nothing to the tree. "varsa" may carry its own status, with 400 as the default.
    if (!kullaniciEkle(email, sifre)) {
      const Json varsa = alan(ekle, "varsa", Json::object());
      const Json d = alan(varsa, "durum", 400);
      return jsonCevap(d.is_number_integer() ? d.get<int>() : 400, alan(varsa, "cevap"), "application/json");
    }
  }
  cevapSonrasi(secilen);
  const int durum =
      alan(secilen, "durum", 200).is_number_integer() ? alan(secilen, "durum", 200).get<int>() : 200;
  // Built after the side effects, from the copy that cevapSec() returned, so answers added a
  // moment ago cannot alter this one.
  HttpCevap cevap = jsonCevap(durum, cevapDegeri(secilen, govde), "application/json");
  if (alan(secilen, "aktarma_hatasi") == true) cevap.baslikKoy("x-relay-error", "true");
  return cevap;
}

// ---------------------------------------------------------------- control

HttpCevap ArkaUc::denetim(const HttpIstek &istek, const QString &alt) {
  // Handled before the general parsing below, so a body that was already read is not parsed a
  // second time.
  if (alt == QLatin1String("senaryo") && istek.yontem == "POST") {
    // "?saat_farki_s=N" lays it with the clock so set (over the scenario's
    // own setting), so that the text, and so its digest, stays the same.
    Json ayarUstu = Json::object();
    const QString fark = istek.parametre(QStringLiteral("saat_farki_s"));
    if (!fark.isEmpty()) {
      bool tamam = false;
      const qint64 n = fark.toLongLong(&tamam);
      if (!tamam) return restHatasi(400, "PGRST100", QStringLiteral("saat_farki_s must be a whole number"));
      ayarUstu["saat_farki_s"] = n;
    }
    // Tests load the same scenario again before each case: the text read
    // last time is not read again.
    const QByteArray ozet = QCryptographicHash::hash(istek.govde, QCryptographicHash::Sha256);
    const bool ayni = ozet == sonSenaryoOzeti_;
    if (!ayni) {
      Json s = istek.govde.isEmpty() ? Json::object() : json::ayristir(istek.govde);
      if (s.is_discarded()) return restHatasi(400, "PGRST102", QStringLiteral("Empty or invalid json"));
      if (!s.is_object()) return restHatasi(400, "PGRST102", QStringLiteral("scenario must be an object"));
      sonSenaryo_ = std::move(s);
      sonSenaryoOzeti_ = ozet;
    }
    // Nor is it laid again when nothing was written since it was laid and
    // the clock asked for is where it stood then (a case that only read):
    // what it would lay is what stands. Its clock is set as asked.
    const Json istenenFark = ayarUstu.contains("saat_farki_s")
                                 ? ayarUstu["saat_farki_s"]
                                 : alan(alan(sonSenaryo_, "ayarlar"), "saat_farki_s", 0);
    const qint64 istenenAn = QDateTime::currentMSecsSinceEpoch() +
                             (istenenFark.is_number() ? istenenFark.get<qint64>() : 0) * 1000;
    const auto gunu = [](qint64 ms) {
      return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone(3 * 3600)).date();
    };
    // Laying is skipped only if the text is the same, nothing was written, the clock is within two
    // seconds of the last lay and the day in UTC+3 is the same. Asked again after 1.5 seconds with
    // the same offset, the data stays; after 3 seconds it is laid anew, since its "$simdi" times
    // would lag behind.
    if (ayni && yazimSayaci_ == serimdekiYazim_ && std::abs(istenenAn - serimAniMs_) < 2000 &&
        gunu(istenenAn) == gunu(serimAniMs_)) {
      ayarlar_["saat_farki_s"] = istenenFark.is_number() ? istenenFark : Json(0);
    } else {
      senaryoYukle(sonSenaryo_, true, ayarUstu);
      serimAniMs_ = istenenAn;
      // The watch's notices are part of the lay: worked out before its
      // count of writes is taken.
      yoldaGecikmeleri();
      serimdekiYazim_ = yazimSayaci_;
    }
    // The recorded requests are cleared in both cases, so each test starts with an empty list even
    // if the data was not laid again.
    istekler_ = Json::array();
    Json tamam = Json::object();
    tamam["tamam"] = true;
    return jsonCevap(200, tamam);
  }
  // An empty body counts as {}, so the GET and DELETE requests below pass through this parsing
  // too.
  Json govde = istek.govde.isEmpty() ? Json::object() : json::ayristir(istek.govde);
  if (govde.is_discarded()) return restHatasi(400, "PGRST102", QStringLiteral("Empty or invalid json"));
  Json tamam = Json::object();
  tamam["tamam"] = true;
  const QByteArray &y = istek.yontem;
  if (alt == QLatin1String("cevap") && y == "POST") {
    if (!oneCevapKoy(govde))
      return restHatasi(400, "PGRST100", QStringLiteral("tur (rpc|fonksiyon) and ad required"));
    return jsonCevap(200, tamam);
  }
  if (alt == QLatin1String("istekler") && y == "GET") return jsonCevap(200, istekler_);
  if (alt == QLatin1String("istekler") && y == "DELETE") {
    istekler_ = Json::array();
    return jsonCevap(200, tamam);
  }
  if (alt == QLatin1String("gercek-zamanli") && y == "POST") {
    const QString tablo = json::metin(alan(govde, "tablo"));
    const QString tur = json::metin(alan(govde, "tur", "INSERT"));
    if (tablo.isEmpty() ||
        (tur != QLatin1String("INSERT") && tur != QLatin1String("UPDATE") && tur != QLatin1String("DELETE")))
      return restHatasi(400, "PGRST100", QStringLiteral("tablo and tur (INSERT|UPDATE|DELETE) required"));
    // Does not only send a notice: the row is changed in the table as well, so a later read agrees
    // with what listeners were told.
    satirDegisikligi(tablo, tur, alan(govde, "kayit"), alan(govde, "eski"));
    return jsonCevap(200, tamam);
  }
  if (alt == QLatin1String("aksaklik") && y == "POST") {
    Aksaklik a;
    // A value that is absent or not a number gives the default.
    const auto sayi = [&](const char *ad, int yoksa) {
      const Json v = alan(govde, ad);
      return v.is_number() ? v.get<int>() : yoksa;
    };
    a.gecikmeMs = qMax(0, sayi("gecikme_ms", 0));
    a.durum = sayi("durum", 0);
    a.govde = json::metin(alan(govde, "govde")).toUtf8();
    a.kopar = alan(govde, "kopar") == true;
    // One use unless the caller says otherwise. A count of 0 or less adds no fault, though the
    // request is still answered as done.
    a.adet = sayi("adet", 1);
    a.icerir = json::metin(alan(govde, "icerir")).toUtf8();
    if (a.adet > 0) aksakliklar_.append(a);
    genelYazim();
    return jsonCevap(200, tamam);
  }
  if (alt == QLatin1String("soketleri-kes") && y == "POST") {
    if (gz_) gz_->hepsiniKes();
    return jsonCevap(200, tamam);
  }
  if (alt == QLatin1String("agac") && y == "GET") {
    return jsonCevap(200, agacOku(istek.parametre(QStringLiteral("yol"))));
  }
  if (alt == QLatin1String("tablo") && y == "GET") {
    // Read with false, so that looking at a table does not count as a write and force the next
    // scenario to be laid again.
    return jsonCevap(200, tabloSatirlari(istek.parametre(QStringLiteral("ad")), false));
  }
  if (alt == QLatin1String("ayar") && y == "POST") {
    if (!govde.is_object()) return restHatasi(400, "PGRST102", QStringLiteral("settings must be an object"));
    // Merged key by key: settings that the body does not name keep their values.
    for (auto it = govde.begin(); it != govde.end(); ++it) ayarlar_[it.key()] = it.value();
    genelYazim();
    // The server holds this value itself, so it has to be handed over as well as stored in
    // ayarlar_.
    if (http_ && govde.contains("istek_suresi_ms") && govde["istek_suresi_ms"].is_number())
      http_->istekSuresiMs = govde["istek_suresi_ms"].get<int>();
    return jsonCevap(200, tamam);
  }
  Json g = Json::object();
  g["message"] = "unknown control request";
  return jsonCevap(404, g);
}
