// /storage/v1: buckets of the scenario, objects kept in SQLite, public and
// signed addresses. Errors answer HTTP 400 with the real status in
// "statusCode", as the hosted storage does.
#include <QDateTime>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include "arka_uc.h"
#include "jeton.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

// Carries an object both ways: as parsed from an upload and as read back from the table. tur may
// be empty; the upload then stores a text type, and the download names a generic binary type.
struct Dosya {
  QByteArray tur;
  QByteArray veri;
};

// The file part of a multipart/form-data body (the part with a file name,
// else the first part that is not a known field).
std::optional<Dosya> cokParcali(const QByteArray &govde, const QByteArray &icerikTuru) {
  // Without a boundary the body cannot be split, so the caller gets nullopt and answers that the
  // form has no file part.
  const int b = icerikTuru.indexOf("boundary=");
  if (b < 0) return std::nullopt;
  QByteArray sinir = icerikTuru.mid(b + 9);
  // Cuts off further parameters after the boundary, such as "; charset=utf-8".
  const int nv = sinir.indexOf(';');
  if (nv >= 0) sinir.truncate(nv);
  sinir = sinir.trimmed();
  // The boundary may be sent in quotes, which are not part of it. The size test keeps a lone quote
  // from being taken as both the opening and the closing one.
  if (sinir.startsWith('"') && sinir.endsWith('"') && sinir.size() >= 2)
    sinir = sinir.mid(1, sinir.size() - 2);
  if (sinir.isEmpty()) return std::nullopt;
  const QByteArray ayirac = "--" + sinir;
  std::optional<Dosya> aday;
  qsizetype konum = govde.indexOf(ayirac);
  // At the top of each round konum points at the "--" of a delimiter. Two more dashes after it
  // mark the closing delimiter and end the search.
  while (konum >= 0) {
    qsizetype bas = konum + ayirac.size();
    if (govde.mid(bas, 2) == "--") break;
    bas = govde.indexOf("\r\n", bas);
    if (bas < 0) break;
    bas += 2;
    // The line break before a delimiter belongs to the delimiter, so searching for both together
    // leaves the file's bytes exactly as sent, including line breaks of its own. A part with no
    // delimiter after it is dropped rather than taken cut short.
    const qsizetype sonraki = govde.indexOf("\r\n" + ayirac, bas);
    if (sonraki < 0) break;
    const QByteArray parca = govde.mid(bas, sonraki - bas);
    // The first blank line separates the part's headers from its data. A part without one is
    // skipped and the loop goes on with the next.
    const qsizetype baslikSonu = parca.indexOf("\r\n\r\n");
    if (baslikSonu >= 0) {
      const QByteArray basliklar = parca.left(baslikSonu);
      Dosya d;
      d.veri = parca.mid(baslikSonu + 4);
      QByteArray tanim;
      // Splitting at the line feed leaves a carriage return at the end of each line, which
      // trimmed() removes. Header names are compared in lower case, but the values are kept as
      // sent.
      for (const QByteArray &satir : basliklar.split('\n')) {
        const QByteArray s = satir.trimmed();
        if (s.toLower().startsWith("content-type:")) d.tur = s.mid(13).trimmed();
        if (s.toLower().startsWith("content-disposition:")) tanim = s;
      }
      // A part with a file name wins at once, even if a candidate was noted earlier. Otherwise the
      // first part that is neither cacheControl nor metadata is kept and returned after the loop.
      if (tanim.contains("filename=")) return d;
      if (!tanim.contains("name=\"cacheControl\"") && !tanim.contains("name=\"metadata\"") && !aday) aday = d;
    }
    // Steps over the two bytes of the line break so that konum is at the dashes again.
    konum = sonraki + 2;
  }
  return aday;
}

// Turns "menu/çay 1.png" into "menu/%C3%A7ay%201.png". Used for the address alone; the token's url
// claim keeps the plain path.
QByteArray yolKodla(const QString &yol) {
  // encodeURI-like: keeps "/" and the usual safe characters.
  return QUrl::toPercentEncoding(yol, "/-_.~!*'()");
}

}  // namespace

// The order of the branches is part of the logic. Public and signed downloads are answered before
// the token is looked at. The sign, authenticated and list addresses must be handled before the
// general "object/" branch, which would take "sign" or "list" for a bucket name.
HttpCevap ArkaUc::depo(const HttpIstek &istek, const QString &alt) {
  const QByteArray &y = istek.yontem;
  // Returns a pointer into depolar_, so it is valid only while that list is not changed; nullptr
  // means there is no such bucket.
  const auto kovaBul = [this](const QString &ad) -> const Json * {
    for (const Json &k : depolar_)
      if (json::metin(alan(k, "ad")) == ad) return &k;
    return nullptr;
  };
  const auto kovaYok = [] {
    return depoHatasi(404, "NoSuchBucket", "Bucket not found", QStringLiteral("Bucket not found"));
  };
  const auto nesneYok = [] {
    return depoHatasi(404, "NoSuchKey", "not_found", QStringLiteral("Object not found"));
  };

  // A failed query and a missing row both come back as nullopt. Several callers use it just to ask
  // whether an object exists, although it loads the whole content.
  const auto nesneOku = [this](const QString &kova, const QString &yol) -> std::optional<Dosya> {
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT tur, veri FROM depo_nesneleri WHERE kova = ? AND yol = ?"));
    q.addBindValue(kova);
    q.addBindValue(yol);
    if (!q.exec() || !q.next()) return std::nullopt;
    return Dosya{q.value(0).toString().toUtf8(), q.value(1).toByteArray()};
  };
  // The bucket is checked before the object so that the two cases get their own error. Access is
  // not decided here: whether the bucket is public is up to the branch that calls it.
  const auto indir = [&](const QString &kova, const QString &yol) -> HttpCevap {
    if (!kovaBul(kova)) return kovaYok();
    const auto d = nesneOku(kova, yol);
    if (!d) return nesneYok();
    HttpCevap c;
    c.durum = 200;
    c.baslikKoy("Content-Type", d->tur.isEmpty() ? QByteArray("application/octet-stream") : d->tur);
    c.baslikKoy("Cache-Control", "max-age=3600");
    c.govde = d->veri;
    return c;
  };
  // "B/P" -> bucket and object path.
  const auto bol = [](const QString &s) {
    // Splits at the first slash, so "menu/a/b.png" is bucket "menu" and path "a/b.png". Without a
    // slash the path is empty, which the write branches refuse as an invalid key.
    const int egik = s.indexOf(QLatin1Char('/'));
    return egik < 0 ? std::pair{s, QString()} : std::pair{s.left(egik), s.mid(egik + 1)};
  };

  // Public and signed addresses: no key, no token.
  if (alt.startsWith(QLatin1String("object/public/")) && (y == "GET" || y == "HEAD")) {
    const auto [kova, yol] = bol(alt.mid(14));
    const Json *k = kovaBul(kova);
    // A bucket that is not marked public gets the same answer as one that does not exist.
    if (!k || alan(*k, "acik") != true) return kovaYok();
    return indir(kova, yol);
  }
  if (alt.startsWith(QLatin1String("object/sign/")) && (y == "GET" || y == "HEAD")) {
    const auto [kova, yol] = bol(alt.mid(12));
    const QString belirtec = istek.parametre(QStringLiteral("token"));
    if (belirtec.isEmpty())
      return depoHatasi(400, "InvalidRequest", "InvalidRequest",
                        QStringLiteral("querystring must have required property 'token'"));
    Json iddia;
    const auto sonuc = jeton::coz(belirtec.toLatin1(), imzaAnahtari_, simdi(), &iddia);
    // Expiry has its own message, so a client can tell that it needs a new address; other failures
    // share the signature error.
    if (sonuc == jeton::Sonuc::SuresiDolmus)
      return depoHatasi(400, "InvalidJWT", "ExpiredSignature", QStringLiteral("jwt expired"));
    // The url claim binds the token to one object: a token signed for "menu/a.png" does not open
    // "menu/b.png". It must have the same form as the one imzala writes, bucket, slash and
    // unencoded path.
    if (sonuc != jeton::Sonuc::Gecerli || json::metin(alan(iddia, "url")) != kova + QLatin1Char('/') + yol)
      return depoHatasi(400, "InvalidSignature", "InvalidSignature",
                        QStringLiteral("The signature provided is invalid"));
    return indir(kova, yol);
  }

  // Everything else: the anon key or a valid user token.
  bool kullanici = false;
  {
    const QByteArray yetki = istek.baslik("authorization");
    if (yetki.startsWith("Bearer ") || yetki.startsWith("bearer ")) {
      const QByteArray j = yetki.mid(7).trimmed();
      // The anon key is recognised by plain comparison and never decoded; kullanici stays false
      // for it.
      if (j != anahtar_) {
        Json iddia;
        const auto sonuc = jeton::coz(j, imzaAnahtari_, simdi(), &iddia);
        if (sonuc == jeton::Sonuc::SuresiDolmus)
          return depoHatasi(400, "InvalidJWT", "Unauthorized", QStringLiteral("jwt expired"));
        if (sonuc != jeton::Sonuc::Gecerli)
          return depoHatasi(400, "InvalidJWT", "Unauthorized", QStringLiteral("invalid signature"));
        // A valid token with another role passes this block too, but does not count as a user when
        // yazmaIzni is asked.
        kullanici = alan(iddia, "role") == "authenticated";
      }
    }
  }
  // Returns the refusal to send, or nullopt when writing is allowed. Both delete branches and the
  // upload call it before they touch the table.
  const auto yazmaIzni = [&](const Json &k) -> std::optional<HttpCevap> {
    if (alan(k, "yalniz_kullanici") == true && !kullanici)
      return depoHatasi(403, "AccessDenied", "Unauthorized",
                        QStringLiteral("new row violates row-level security policy"));
    return std::nullopt;
  };

  if (alt == QLatin1String("bucket") && y == "GET") {
    Json liste = Json::array();
    for (const Json &k : depolar_) {
      Json b = Json::object();
      b["id"] = alan(k, "ad");
      b["name"] = alan(k, "ad");
      b["public"] = alan(k, "acik", false) == true;
      liste.push_back(b);
    }
    return jsonCevap(200, liste);
  }

  if (alt.startsWith(QLatin1String("object/sign/")) && y == "POST") {
    const Json govde = json::ayristir(istek.govde);
    if (!govde.is_object())
      return depoHatasi(400, "InvalidRequest", "InvalidRequest", QStringLiteral("body must be object"));
    const Json sure = alan(govde, "expiresIn");
    // Refuses durations below one before any token is made. Fractions are cut when exp is
    // computed, so 90.7 adds 90.
    if (!sure.is_number() || sure.get<double>() < 1)
      return depoHatasi(400, "InvalidRequest", "InvalidRequest",
                        QStringLiteral("body/expiresIn must be >= 1"));
    const auto imzala = [&](const QString &kova, const QString &yol) {
      Json iddia = Json::object();
      iddia["url"] = json::ss(kova + QLatin1Char('/') + yol);
      iddia["iat"] = simdi();
      iddia["exp"] = simdi() + static_cast<qint64>(sure.get<double>());
      return QByteArray("/object/sign/") + yolKodla(kova + QLatin1Char('/') + yol) +
             "?token=" + jeton::imzala(iddia, imzaAnahtari_);
    };
    const QString geri = alt.mid(12);
    // A bucket name alone selects the form for several paths; a slash means that the address
    // itself names the single object.
    if (!geri.contains(QLatin1Char('/'))) {
      // Several at once: {"expiresIn", "paths": [...]}.
      if (!kovaBul(geri)) return kovaYok();
      const Json yollar = alan(govde, "paths");
      if (!yollar.is_array())
        return depoHatasi(400, "InvalidRequest", "InvalidRequest",
                          QStringLiteral("body/paths must be array"));
      Json liste = Json::array();
      for (const Json &p : yollar) {
        Json e = Json::object();
        const QString yol = json::metin(p);
        e["path"] = json::ss(yol);
        // Each path gets its own entry in the order asked. A missing object carries an error in
        // its entry and does not fail the others, so the answer as a whole is still 200.
        if (nesneOku(geri, yol)) {
          e["error"] = nullptr;
          e["signedURL"] = imzala(geri, yol).toStdString();
        } else {
          e["error"] = "Either the object does not exist or you do not have access to it";
          e["signedURL"] = nullptr;
        }
        liste.push_back(e);
      }
      return jsonCevap(200, liste);
    }
    const auto [kova, yol] = bol(geri);
    if (!kovaBul(kova)) return kovaYok();
    if (!nesneOku(kova, yol)) return nesneYok();
    Json g = Json::object();
    g["signedURL"] = imzala(kova, yol).toStdString();
    return jsonCevap(200, g);
  }

  if (alt.startsWith(QLatin1String("object/authenticated/")) && (y == "GET" || y == "HEAD")) {
    const auto [kova, yol] = bol(alt.mid(21));
    return indir(kova, yol);
  }

  if (alt.startsWith(QLatin1String("object/list/")) && y == "POST") {
    const QString kova = alt.mid(12);
    if (!kovaBul(kova)) return kovaYok();
    const Json govde = json::ayristir(istek.govde);
    QString onek = json::metin(alan(govde, "prefix"));
    // The added slash makes the prefix a folder: "menu" becomes "menu/" and no longer matches
    // "menu2/a.png". An empty prefix stays empty and lists the top of the bucket.
    if (!onek.isEmpty() && !onek.endsWith(QLatin1Char('/'))) onek += QLatin1Char('/');
    QSqlQuery q(db_);
    // length(veri) lets the database report the size without handing over the content. The rows of
    // the whole bucket are read and filtered by prefix in the loop.
    q.prepare(QStringLiteral(
        "SELECT yol, kimlik, tur, length(veri), zaman FROM depo_nesneleri WHERE kova = ? ORDER BY yol"));
    q.addBindValue(kova);
    q.exec();
    Json liste = Json::array();
    QStringList klasorler;
    while (q.next()) {
      const QString yol = q.value(0).toString();
      if (!yol.startsWith(onek)) continue;
      const QString kalan = yol.mid(onek.size());
      const int egik = kalan.indexOf(QLatin1Char('/'));
      Json e = Json::object();
      // Lists one level, as in a folder view. With prefix "a/" the path "a/b/c.png" leaves
      // "b/c.png" and becomes the folder "b", added once however many objects lie in it. A null id
      // and null metadata mark it as a folder.
      if (egik >= 0) {
        const QString klasor = kalan.left(egik);
        if (klasorler.contains(klasor)) continue;
        klasorler << klasor;
        e["name"] = json::ss(klasor);
        e["id"] = nullptr;
        e["metadata"] = nullptr;
      } else {
        // One time is stored per object, in milliseconds and written by the upload, so the three
        // time fields carry the same value.
        const std::string zaman = QDateTime::fromMSecsSinceEpoch(q.value(4).toLongLong(), Qt::UTC)
                                      .toString(Qt::ISODateWithMs)
                                      .toStdString();
        e["name"] = json::ss(kalan);
        e["id"] = json::ss(q.value(1).toString());
        e["updated_at"] = zaman;
        e["created_at"] = zaman;
        e["last_accessed_at"] = zaman;
        Json m = Json::object();
        m["size"] = q.value(3).toLongLong();
        m["mimetype"] = json::ss(q.value(2).toString());
        e["metadata"] = m;
      }
      liste.push_back(e);
    }
    return jsonCevap(200, liste);
  }

  // Uses jsonCevap and not depoHatasi, so this answer has 404 as its real HTTP status, with just a
  // message in the body.
  if (!alt.startsWith(QLatin1String("object/"))) {
    Json g = Json::object();
    g["message"] = "no Route matched with those values";
    return jsonCevap(404, g);
  }
  const QString geri = alt.mid(7);

  if (y == "DELETE" && !geri.contains(QLatin1Char('/'))) {
    // Several at once: {"prefixes": [...]}; answers the removed objects.
    const Json *k = kovaBul(geri);
    if (!k) return kovaYok();
    if (auto red = yazmaIzni(*k)) return *red;
    const Json govde = json::ayristir(istek.govde);
    const Json onekler = alan(govde, "prefixes");
    if (!onekler.is_array())
      return depoHatasi(400, "InvalidRequest", "InvalidRequest",
                        QStringLiteral("body must have required property 'prefixes'"));
    Json silinen = Json::array();
    // Despite the name of the field, each entry is compared as a full path, not as a prefix. Paths
    // that are not found are passed over, and a path given twice is reported once, because its row
    // is gone the second time.
    for (const Json &p : onekler) {
      const QString yol = json::metin(p);
      QSqlQuery q(db_);
      q.prepare(QStringLiteral("SELECT kimlik FROM depo_nesneleri WHERE kova = ? AND yol = ?"));
      q.addBindValue(geri);
      q.addBindValue(yol);
      if (!q.exec() || !q.next()) continue;
      Json e = Json::object();
      e["bucket_id"] = json::ss(geri);
      e["name"] = json::ss(yol);
      e["id"] = json::ss(q.value(0).toString());
      silinen.push_back(e);
      QSqlQuery s(db_);
      s.prepare(QStringLiteral("DELETE FROM depo_nesneleri WHERE kova = ? AND yol = ?"));
      s.addBindValue(geri);
      s.addBindValue(yol);
      s.exec();
      genelYazim();
    }
    return jsonCevap(200, silinen);
  }

  const auto [kova, yol] = bol(geri);
  if (y == "GET" || y == "HEAD") return indir(kova, yol);

  const Json *k = kovaBul(kova);
  if (!k) return kovaYok();
  // Reached by an upload to a bare bucket name, and also by a DELETE of "object/menu/", whose
  // slash keeps it out of the branch for several objects.
  if (yol.isEmpty())
    return depoHatasi(400, "InvalidKey", "InvalidKey", QStringLiteral("Invalid key: %1").arg(yol));

  if (y == "DELETE") {
    if (auto red = yazmaIzni(*k)) return *red;
    // Unlike the deletion of several objects, a single missing one is an error here.
    if (!nesneOku(kova, yol)) return nesneYok();
    QSqlQuery s(db_);
    s.prepare(QStringLiteral("DELETE FROM depo_nesneleri WHERE kova = ? AND yol = ?"));
    s.addBindValue(kova);
    s.addBindValue(yol);
    s.exec();
    genelYazim();
    Json g = Json::object();
    g["message"] = "Successfully deleted";
    return jsonCevap(200, g);
  }

  if (y == "POST" || y == "PUT") {
    if (auto red = yazmaIzni(*k)) return *red;
    // PUT always overwrites; POST does so only when the x-upsert header is "true" in any case.
    const bool ustuneYaz = y == "PUT" || istek.baslik("x-upsert").toLower() == "true";
    Dosya d;
    const QByteArray tur = istek.baslik("content-type");
    if (tur.toLower().startsWith("multipart/form-data")) {
      const auto parca = cokParcali(istek.govde, tur);
      if (!parca)
        return depoHatasi(400, "InvalidRequest", "InvalidRequest",
                          QStringLiteral("No file part in the form"));
      d = *parca;
    } else {
      d.tur = tur;
      d.veri = istek.govde;
    }
    // Filled in before the checks below, so an upload without a type is tested against the
    // bucket's allowed types as text/plain.
    if (d.tur.isEmpty()) d.tur = "text/plain;charset=UTF-8";
    const Json sinir = alan(*k, "en_buyuk_bayt");
    // Measures the file itself, not the form around it. A file of exactly the limit is accepted;
    // one byte more is refused.
    if (sinir.is_number() && d.veri.size() > sinir.get<double>())
      return depoHatasi(413, "EntityTooLarge", "Payload too large",
                        QStringLiteral("The object exceeded the maximum allowed size"));
    const Json turler = alan(*k, "izinli_turler");
    // A missing or empty list means that the bucket takes all types. Otherwise the type without
    // its parameters must equal an entry: "image/png; charset=x" is compared as "image/png".
    if (turler.is_array() && !turler.empty()) {
      const QString esas = QString::fromUtf8(d.tur).section(QLatin1Char(';'), 0, 0).trimmed();
      bool izinli = false;
      for (const Json &t : turler) izinli = izinli || json::metin(t) == esas;
      if (!izinli)
        return depoHatasi(415, "InvalidMimeType", "invalid_mime_type",
                          QStringLiteral("mime type %1 is not supported").arg(esas));
    }
    // This check is what protects an existing object, because the statement below is INSERT OR
    // REPLACE and would not complain about a duplicate.
    if (!ustuneYaz && nesneOku(kova, yol))
      return depoHatasi(409, "KeyAlreadyExists", "Duplicate", QStringLiteral("The resource already exists"));
    // A new id is made for each upload, so overwriting an object also changes its id.
    const QString kimlik = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlQuery q(db_);
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO depo_nesneleri (kova, yol, kimlik, tur, veri, zaman) VALUES "
                       "(?, ?, ?, ?, ?, ?)"));
    q.addBindValue(kova);
    q.addBindValue(yol);
    q.addBindValue(kimlik);
    q.addBindValue(QString::fromUtf8(d.tur));
    q.addBindValue(d.veri);
    // Milliseconds since the epoch, the unit the listing converts back from.
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!q.exec())
      return depoHatasi(500, "InternalError", "internal", QStringLiteral("could not store the object"));
    genelYazim();
    Json g = Json::object();
    g["Id"] = json::ss(kimlik);
    g["Key"] = json::ss(kova + QLatin1Char('/') + yol);
    return jsonCevap(200, g);
  }
  return depoHatasi(405, "InvalidRequest", "method_not_allowed", QStringLiteral("Method not allowed"));
}
