// /auth/v1: password sign-in, refresh with rotation, user, sign-out.
#include <QDateTime>

#include "arka_uc.h"
#include "jeton.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

// Answers the auth requests: kimlik picks a branch by path tail and method, and replies with a
// session, a user object, an empty 204 or an error from kimlikHatasi. Password sign-in and refresh
// both end in oturumAc, which signs an access token and issues a new refresh token. The shared
// state is oturumlar_, keyed by session id, and yenilemeler_, whose entries point back to a
// session through "oturum". Access tokens carry that same id, so removing a session cuts off both
// kinds of token here. Changes to either table are followed by oturumlariKaydet.
std::string isoZaman(qint64 saniye) {
  return QDateTime::fromSecsSinceEpoch(saniye, Qt::UTC).toString(Qt::ISODate).toStdString();
}

// Reduces a phone number to its digits so that differently punctuated forms compare equal: "+90
// (555) 12" becomes "9055512". Input without digits gives an empty string, which sign-in treats as
// no phone given.
QString rakamlar(const QString &s) {
  QString r;
  for (QChar c : s)
    if (c.isDigit()) r += c;
  return r;
}

}  // namespace

// The body has two shapes, chosen by whether the x-supabase-api-version header is non-empty; its
// value is not examined. "code" is the text code in the first shape but the numeric HTTP status in
// the second, where the text moves to "error_code". The x-sb-error-code header is set for both.
HttpCevap ArkaUc::kimlikHatasi(const HttpIstek &istek, int durum, const char *kod,
                               const QString &mesaj) const {
  Json g = Json::object();
  if (!istek.baslik("x-supabase-api-version").isEmpty()) {
    g["code"] = kod;
    g["message"] = json::ss(mesaj);
  } else {
    g["code"] = durum;
    g["error_code"] = kod;
    g["msg"] = json::ss(mesaj);
  }
  HttpCevap c = jsonCevap(durum, g, "application/json");
  c.baslikKoy("x-sb-error-code", kod);
  return c;
}

// Builds the public view of an account field by field, so stored fields such as "sifre" and
// "yasakli" are not copied across. A new account field stays out of replies until it is added
// here.
Json ArkaUc::kullaniciNesnesi(const Json &k) const {
  Json u = Json::object();
  u["id"] = alan(k, "id", "");
  u["aud"] = "authenticated";
  u["role"] = "authenticated";
  const Json email = alan(k, "email");
  if (email.is_string()) u["email"] = email;
  u["email_confirmed_at"] = isoZaman(1767225600);
  u["phone"] = alan(k, "telefon", "");
  u["confirmed_at"] = isoZaman(1767225600);
  u["last_sign_in_at"] = isoZaman(simdi());
  Json app = Json::object();
  app["provider"] = "email";
  app["providers"] = Json::array({"email"});
  // Account entries are merged over the defaults, so an account can replace "provider" or
  // "providers" as well as add keys. Anything but an object is ignored.
  const Json ek = alan(k, "app_metadata");
  if (ek.is_object())
    for (auto it = ek.begin(); it != ek.end(); ++it) app[it.key()] = it.value();
  u["app_metadata"] = app;
  const Json um = alan(k, "user_metadata", Json::object());
  u["user_metadata"] = um.is_object() ? um : Json::object();
  u["identities"] = Json::array();
  u["created_at"] = isoZaman(1767225600);
  u["updated_at"] = isoZaman(1767225600);
  u["is_anonymous"] = false;
  return u;
}

// With yeniGiris false, oturumNo must already be in oturumlar_; the refresh branch checks this
// before calling. The stored sign-in time is then left alone.
HttpCevap ArkaUc::oturumAc(const Json &k, const QString &oturumNo, bool yeniGiris) {
  const qint64 su = simdi();
  const std::string sid = json::ss(oturumNo);
  if (yeniGiris) {
    Json o = Json::object();
    o["kullanici"] = alan(k, "id", "");
    o["giris"] = su;
    oturumlar_[sid] = o;
  }
  // A missing or non-numeric setting falls back to 3600 seconds, so the text "600" also yields
  // 3600.
  const Json sureAyari = alan(ayarlar_, "erisim_suresi_s", 3600);
  const qint64 sure = sureAyari.is_number() ? sureAyari.get<qint64>() : 3600;
  const Json kullanici = kullaniciNesnesi(k);
  Json iddia = Json::object();
  iddia["iss"] = json::ss(adres() + QStringLiteral("/auth/v1"));
  iddia["sub"] = kullanici["id"];
  iddia["aud"] = "authenticated";
  iddia["exp"] = su + sure;
  iddia["iat"] = su;
  // kullaniciNesnesi leaves "email" out when the account has none, hence the fallback here;
  // "phone" is always set there and can be read directly.
  iddia["email"] = alan(kullanici, "email", "");
  iddia["phone"] = kullanici["phone"];
  iddia["app_metadata"] = kullanici["app_metadata"];
  iddia["user_metadata"] = kullanici["user_metadata"];
  iddia["role"] = "authenticated";
  iddia["aal"] = "aal1";
  Json amr = Json::object();
  amr["method"] = "password";
  // Taken from the session, not the clock, so it survives refreshes. Signing in at 1000 and
  // refreshing at 4000 with a lifetime of 3600 gives iat 4000, exp 7600 and a timestamp still at
  // 1000.
  amr["timestamp"] = alan(oturumlar_[sid], "giris", su);
  iddia["amr"] = Json::array({amr});
  iddia["session_id"] = sid;
  iddia["is_anonymous"] = false;

  const std::string yenileme = jeton::rastgele(40).toStdString();
  Json y = Json::object();
  y["oturum"] = sid;
  y["kullanildi"] = false;
  yenilemeler_[yenileme] = y;
  oturumlariKaydet();

  Json g = Json::object();
  g["access_token"] = jeton::imzala(iddia, imzaAnahtari_).toStdString();
  g["token_type"] = "bearer";
  g["expires_in"] = sure;
  g["expires_at"] = su + sure;
  g["refresh_token"] = yenileme;
  g["user"] = kullanici;
  return jsonCevap(200, g, "application/json");
}

HttpCevap ArkaUc::kimlik(const HttpIstek &istek, const QString &alt) {
  // The result points into kullanicilar_, so it holds only while that container is unchanged; an
  // unknown id gives nullptr.
  const auto kullaniciBul = [this](const QString &kimlikNo) -> const Json * {
    for (const Json &k : kullanicilar_)
      if (json::metin(alan(k, "id")) == kimlikNo) return &k;
    return nullptr;
  };

  if (alt == QLatin1String("token") && istek.yontem == "POST") {
    // An empty body counts as an empty object, so it fails later on the missing fields and not as
    // bad JSON.
    const Json govde = istek.govde.isEmpty() ? Json::object() : json::ayristir(istek.govde);
    if (govde.is_discarded() || !govde.is_object())
      return kimlikHatasi(istek, 400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
    const QString tur = istek.parametre(QStringLiteral("grant_type"));
    if (tur == QLatin1String("password")) {
      const QString email = json::metin(alan(govde, "email")).trimmed().toLower();
      const QString telefon = rakamlar(json::metin(alan(govde, "phone")));
      const QString sifre = json::metin(alan(govde, "password"));
      if (!email.isEmpty() && !telefon.isEmpty())
        return kimlikHatasi(
            istek, 400, "validation_failed",
            QStringLiteral("Only an email address or phone number should be provided on login."));
      // At most one of email and phone is non-empty here. If both are empty nothing can match, and
      // the request ends as invalid credentials.
      const Json *bulunan = nullptr;
      for (const Json &k : kullanicilar_) {
        if (!email.isEmpty() && json::metin(alan(k, "email")).trimmed().toLower() == email) bulunan = &k;
        if (!telefon.isEmpty() && rakamlar(json::metin(alan(k, "telefon"))) == telefon) bulunan = &k;
        if (bulunan) break;
      }
      // Same answer for an unknown account and a wrong password: no enumeration.
      if (!bulunan || sifre.isEmpty() || json::metin(alan(*bulunan, "sifre")) != sifre)
        return kimlikHatasi(istek, 400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
      // Checked after the password, so account status is told only to a caller who knows it. A
      // missing "onayli" counts as confirmed and a missing "yasakli" as not banned.
      if (alan(*bulunan, "onayli", true) == false)
        return kimlikHatasi(istek, 400, "email_not_confirmed", QStringLiteral("Email not confirmed"));
      if (alan(*bulunan, "yasakli", false) == true)
        return kimlikHatasi(istek, 400, "user_banned", QStringLiteral("User is banned"));
      const Json k = *bulunan;
      return oturumAc(k, QString::fromLatin1(jeton::rastgele(8) + '-' + jeton::rastgele(12)), true);
    }
    if (tur == QLatin1String("refresh_token")) {
      const QString eski = json::metin(alan(govde, "refresh_token"));
      if (eski.isEmpty())
        return kimlikHatasi(istek, 400, "validation_failed", QStringLiteral("Refresh token is not valid"));
      auto it = yenilemeler_.find(json::ss(eski));
      if (it == yenilemeler_.end())
        return kimlikHatasi(istek, 400, "refresh_token_not_found",
                            QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
      // Used tokens stay in the table while their session lives, which lets a replay be told apart
      // from an unknown token.
      if (alan(*it, "kullanildi") == true)
        return kimlikHatasi(istek, 400, "refresh_token_already_used",
                            QStringLiteral("Invalid Refresh Token: Already Used"));
      const QString sid = json::metin(alan(*it, "oturum"));
      auto oturum = oturumlar_.find(json::ss(sid));
      if (oturum == oturumlar_.end())
        return kimlikHatasi(istek, 400, "session_not_found", QStringLiteral("Session not found"));
      const Json *k = kullaniciBul(json::metin(alan(*oturum, "kullanici")));
      if (!k) return kimlikHatasi(istek, 400, "user_not_found", QStringLiteral("User not found"));
      (*it)["kullanildi"] = true;
      // The old token is marked used only after every check has passed, so a refused refresh does
      // not consume it. The save inside oturumAc then covers both the mark and the replacement
      // token.
      const Json kopya = *k;
      return oturumAc(kopya, sid, false);
    }
    return kimlikHatasi(istek, 400, "invalid_credentials", QStringLiteral("unsupported_grant_type"));
  }

  if ((alt == QLatin1String("user") && istek.yontem == "GET") ||
      (alt == QLatin1String("logout") && istek.yontem == "POST")) {
    const QByteArray yetki = istek.baslik("authorization");
    if (!yetki.startsWith("Bearer ") && !yetki.startsWith("bearer "))
      return kimlikHatasi(istek, 401, "no_authorization",
                          QStringLiteral("This endpoint requires a valid Bearer token"));
    Json iddia;
    // mid(7) drops the seven characters of "Bearer ", leaving the token itself.
    const auto sonuc = jeton::coz(yetki.mid(7).trimmed(), imzaAnahtari_, simdi(), &iddia);
    if (sonuc == jeton::Sonuc::SuresiDolmus)
      return kimlikHatasi(
          istek, 403, "bad_jwt",
          QStringLiteral("invalid JWT: unable to parse or verify signature, token has invalid claims: "
                         "token is expired"));
    if (sonuc != jeton::Sonuc::Gecerli || alan(iddia, "role") != "authenticated")
      return kimlikHatasi(
          istek, 403, "bad_jwt",
          QStringLiteral("invalid JWT: unable to parse or verify signature, token is malformed"));
    const std::string sid = json::metin(alan(iddia, "session_id")).toStdString();
    // A correctly signed, unexpired token is still refused once its session is gone, which makes
    // sign-out effective before "exp".
    if (!oturumlar_.contains(sid))
      return kimlikHatasi(istek, 403, "session_not_found",
                          QStringLiteral("Session from session_id claim in JWT does not exist"));
    const Json *k = kullaniciBul(json::metin(alan(iddia, "sub")));
    if (!k)
      return kimlikHatasi(istek, 403, "user_not_found",
                          QStringLiteral("User from sub claim in JWT does not exist"));
    if (alt == QLatin1String("user")) return jsonCevap(200, kullaniciNesnesi(*k), "application/json");

    // A missing scope means global, and an unknown one is rejected before anything is removed.
    QString kapsam = istek.parametre(QStringLiteral("scope"));
    if (kapsam.isEmpty()) kapsam = QStringLiteral("global");
    if (kapsam != QLatin1String("global") && kapsam != QLatin1String("local") &&
        kapsam != QLatin1String("others"))
      return kimlikHatasi(istek, 400, "validation_failed", QStringLiteral("Unsupported logout scope"));
    const Json kullaniciNo = alan(*k, "id");
    // Keys are collected first because erasing inside the loop would invalidate its iterator. If
    // the caller owns A (current) and B, local removes A, others removes B, and global removes
    // both; another user's sessions are untouched.
    std::vector<std::string> silinecek;
    for (auto it = oturumlar_.begin(); it != oturumlar_.end(); ++it) {
      const bool bu = it.key() == sid;
      const bool onun = alan(it.value(), "kullanici") == kullaniciNo;
      if ((kapsam == QLatin1String("local") && bu) || (kapsam == QLatin1String("global") && onun) ||
          (kapsam == QLatin1String("others") && onun && !bu))
        silinecek.push_back(it.key());
    }
    for (const auto &s : silinecek) oturumlar_.erase(s);
    // Keeps only refresh tokens whose session survived, used ones included. This must follow the
    // erasing above, since it tests against what is left in oturumlar_.
    Json kalan = Json::object();
    for (auto it = yenilemeler_.begin(); it != yenilemeler_.end(); ++it)
      if (oturumlar_.contains(json::metin(alan(it.value(), "oturum")).toStdString()))
        kalan[it.key()] = it.value();
    yenilemeler_ = kalan;
    oturumlariKaydet();
    return bosCevap(204);
  }
  // A known path with the wrong method also lands here, for example GET on "token".
  return kimlikHatasi(istek, 404, "not_found", QStringLiteral("Not Found"));
}
