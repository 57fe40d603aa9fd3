// /rest/v1: procedures and tables the way PostgREST answers them.
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "arka_uc.h"
#include "jeton.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

// A failure of the query text (PostgREST's PGRST100).
struct SorguHatasi {
  QString mesaj;
  // Passed on as the details of the error answer; stays null when the message says enough.
  Json ayrinti = nullptr;
};

// Compares a row's value with the text of a filter: <0, 0, >0, or nothing
// when they cannot be compared (SQL null, a text that is not a number).
std::optional<int> karsilastir(const Json &v, const QString &t) {
  if (v.is_null()) return std::nullopt;
  if (v.is_number()) {
    bool tamam = false;
    // Numbers compare by value, not as text: a row's 9 is below "10", though the text "9" would
    // sort after it.
    const double d = t.toDouble(&tamam);
    if (!tamam) return std::nullopt;
    const double x = v.get<double>();
    return x < d ? -1 : (x > d ? 1 : 0);
  }
  if (v.is_boolean()) {
    const QString k = t.toLower();
    if (k != QLatin1String("true") && k != QLatin1String("false")) return std::nullopt;
    // Booleans become 1 and 0, so the difference has the sign wanted: true against "false" gives
    // 1, equal values give 0.
    const int a = v.get<bool>() ? 1 : 0, b = k == QLatin1String("true") ? 1 : 0;
    return a - b;
  }
  // Arrays and objects have no order of their own here and are compared through their JSON text.
  const QString s = v.is_string() ? json::qs(v.get<std::string>()) : QString::fromUtf8(json::yaz(v));
  const int c = s.compare(t);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Splits "a,b,\"c,d\",(e,f)" at the top-level commas; quotes are removed.
QStringList listeBol(const QString &metin) {
  QStringList sonuc;
  QString parca;
  int derinlik = 0;
  bool tirnak = false;
  for (int i = 0; i < metin.size(); ++i) {
    const QChar c = metin[i];
    if (tirnak) {
      // Inside quotes a backslash takes the next character as it stands, so \" adds a quote mark
      // and does not end the quoted part.
      if (c == QLatin1Char('\\') && i + 1 < metin.size())
        parca += metin[++i];
      else if (c == QLatin1Char('"'))
        tirnak = false;
      else
        parca += c;
      continue;
    }
    if (c == QLatin1Char('"'))
      tirnak = true;
    else if (c == QLatin1Char('(')) {
      // Parentheses stay in the part, as a nested list needs them when it is split again; the
      // depth keeps its commas from cutting it. a,(b,c),d gives three parts: a, (b,c) and d.
      ++derinlik;
      parca += c;
    } else if (c == QLatin1Char(')')) {
      --derinlik;
      parca += c;
    } else if (c == QLatin1Char(',') && derinlik == 0) {
      sonuc << parca;
      parca.clear();
    } else
      parca += c;
  }
  // The last part has no comma after it and is added here. Empty text therefore gives a list with
  // one empty string, not an empty list.
  sonuc << parca;
  return sonuc;
}

// Takes off one outer pair of quotes. The size check keeps a lone quote mark from counting as both
// the opening and the closing one.
QString tirnaksiz(QString s) {
  if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
    s = s.mid(1, s.size() - 2);
  return s;
}

// One condition: "op.value" or "not.op.value" on a column.
bool kosulSagla(const Json &satir, const QString &sutun, QString ifade) {
  bool degil = false;
  if (ifade.startsWith(QLatin1String("not."))) {
    degil = true;
    ifade = ifade.mid(4);
  }
  const int nokta = ifade.indexOf(QLatin1Char('.'));
  // Refuses text with no dot and text that starts with one, as both lack an operator.
  if (nokta <= 0) throw SorguHatasi{QStringLiteral("failed to parse filter (%1)").arg(ifade)};
  const QString op = ifade.left(nokta);
  // Only the first dot separates, so "eq.1.5" gives the operator eq and the value 1.5.
  const QString deger = ifade.mid(nokta + 1);
  const Json v = alan(satir, sutun.toStdString().c_str());
  bool sonuc = false;
  // Handled apart from the other operators because karsilastir gives nothing for null, while "is"
  // must answer true or false for it; this is what lets not.is.null work.
  if (op == QLatin1String("is")) {
    const QString d = deger.toLower();
    if (d == QLatin1String("null"))
      sonuc = v.is_null();
    else if (d == QLatin1String("true"))
      sonuc = v == true;
    else if (d == QLatin1String("false"))
      sonuc = v == false;
    else
      throw SorguHatasi{QStringLiteral("failed to parse filter (is.%1)").arg(deger)};
  } else if (op == QLatin1String("in")) {
    if (!deger.startsWith(QLatin1Char('(')) || !deger.endsWith(QLatin1Char(')')))
      throw SorguHatasi{QStringLiteral("failed to parse filter (in.%1)").arg(deger)};
    // The outer parentheses are cut off and listeBol removes the quotes, so in.("a,b",c) tests the
    // two values a,b and c.
    for (const QString &d : listeBol(deger.mid(1, deger.size() - 2))) {
      const auto c = karsilastir(v, d);
      // An item that cannot be compared, such as a word against a number, just does not match; the
      // other items are still tried.
      if (c && *c == 0) sonuc = true;
    }
    if (v.is_null()) return false;  // SQL: null IN (...) is unknown, also under NOT
  } else if (op == QLatin1String("like") || op == QLatin1String("ilike")) {
    // A value that is not a string matches no pattern, and returning here keeps "not." from
    // turning that into a match.
    if (!v.is_string()) return false;
    // Escaping comes first, so that a dot or bracket in the value matches only itself. The
    // wildcards are then turned from their escaped form into regular expression ones: "a.b*"
    // becomes "a\.b\*" and then "a\.b.*".
    QString desen = QRegularExpression::escape(tirnaksiz(deger));
    desen.replace(QLatin1String("\\*"), QLatin1String(".*"))
        .replace(QLatin1String("\\%"), QLatin1String(".*"));
    // The escaping leaves the underscore as it is, so it is replaced in its plain form: "a_c"
    // becomes "a.c" and matches "abc".
    desen.replace(QLatin1String("%"), QLatin1String(".*")).replace(QLatin1String("_"), QLatin1String("."));
    // The anchors make the pattern cover the whole text; without them "abc" would also match
    // "xabcx".
    QRegularExpression re(QLatin1Char('^') + desen + QLatin1Char('$'),
                          op == QLatin1String("ilike") ? QRegularExpression::CaseInsensitiveOption
                                                       : QRegularExpression::NoPatternOption |
                                                             QRegularExpression::DotMatchesEverythingOption);
    sonuc = re.match(json::qs(v.get<std::string>())).hasMatch();
  } else {
    const auto c = karsilastir(v, tirnaksiz(deger));
    if (!c) return false;  // null or not comparable: unknown in SQL, also under NOT
    if (op == QLatin1String("eq"))
      sonuc = *c == 0;
    else if (op == QLatin1String("neq"))
      sonuc = *c != 0;
    else if (op == QLatin1String("gt"))
      sonuc = *c > 0;
    else if (op == QLatin1String("gte"))
      sonuc = *c >= 0;
    else if (op == QLatin1String("lt"))
      sonuc = *c < 0;
    else if (op == QLatin1String("lte"))
      sonuc = *c <= 0;
    else
      throw SorguHatasi{QStringLiteral("failed to parse filter (%1)").arg(ifade)};
  }
  // The early returns above skip this line, so a comparison with an unknown result stays false
  // under "not." as well.
  return degil ? !sonuc : sonuc;
}

// Declared ahead because ogeSagla and mantikSagla call each other, once for each level of nesting.
bool mantikSagla(const Json &satir, bool veya, const QString &liste);

// An element of an or=/and= list: "col.op.value", "not.col.op.value", "or(...)", "and(...)".
bool ogeSagla(const Json &satir, QString oge) {
  bool degil = false;
  if (oge.startsWith(QLatin1String("not."))) {
    degil = true;
    oge = oge.mid(4);
  }
  bool sonuc;
  if ((oge.startsWith(QLatin1String("or(")) || oge.startsWith(QLatin1String("and("))) &&
      oge.endsWith(QLatin1Char(')'))) {
    const bool veya = oge.startsWith(QLatin1String("or("));
    // Cuts off only the word and keeps the parenthesis that mantikSagla expects:
    // "or(a.eq.1,b.eq.2)" passes on "(a.eq.1,b.eq.2)".
    sonuc = mantikSagla(satir, veya, oge.mid(veya ? 2 : 3));
  } else {
    const int nokta = oge.indexOf(QLatin1Char('.'));
    if (nokta <= 0) throw SorguHatasi{QStringLiteral("failed to parse logic tree (%1)").arg(oge)};
    // The first dot ends the column name. "yas.not.gte.18" gives the column yas and leaves
    // "not.gte.18", whose negation kosulSagla handles.
    sonuc = kosulSagla(satir, oge.left(nokta), oge.mid(nokta + 1));
  }
  return degil ? !sonuc : sonuc;
}

bool mantikSagla(const Json &satir, bool veya, const QString &liste) {
  if (!liste.startsWith(QLatin1Char('(')) || !liste.endsWith(QLatin1Char(')')))
    throw SorguHatasi{QStringLiteral("failed to parse logic tree (%1)").arg(liste)};
  for (const QString &oge : listeBol(liste.mid(1, liste.size() - 2))) {
    const bool s = ogeSagla(satir, oge);
    // Stops at the first element that settles the list: a true one for or, a false one for and.
    if (veya && s) return true;
    if (!veya && !s) return false;
  }
  // No element settled it: an or list without a true element is false, an and list without a false
  // one is true.
  return !veya;
}

// Query names that are not filters. satirUyar skips them and rpc leaves them out of the arguments
// of a GET, so a new control parameter must be added here or it would be read as a column name.
const std::set<QString> &ozelParametreler() {
  static const std::set<QString> s{QStringLiteral("select"),      QStringLiteral("order"),
                                   QStringLiteral("limit"),       QStringLiteral("offset"),
                                   QStringLiteral("on_conflict"), QStringLiteral("columns"),
                                   QStringLiteral("apikey")};
  return s;
}

// A row must pass each filter in the list. A column may come more than once: yas=gte.18 with
// yas=lt.65 keeps 18 to 64. With no filters each row passes, so a PATCH or DELETE without them
// covers the whole table.
bool satirUyar(const Json &satir, const QList<QPair<QString, QString>> &parametreler) {
  for (const auto &p : parametreler) {
    if (ozelParametreler().count(p.first)) continue;
    if (p.first == QLatin1String("or") || p.first == QLatin1String("and")) {
      if (!mantikSagla(satir, p.first == QLatin1String("or"), p.second)) return false;
    } else if (p.first == QLatin1String("not.or") || p.first == QLatin1String("not.and")) {
      // The same list test with the result turned round: the row is dropped when the inner list
      // holds.
      if (mantikSagla(satir, p.first == QLatin1String("not.or"), p.second)) return false;
    } else if (!kosulSagla(satir, p.first, p.second)) {
      return false;
    }
  }
  return true;
}

// Order of two values in an "order" clause; nulls handled by the caller.
int sirala(const Json &a, const Json &b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.is_string() && b.is_string()) {
    const int c = json::qs(a.get<std::string>()).compare(json::qs(b.get<std::string>()));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // false sorts before true.
  if (a.is_boolean() && b.is_boolean()) return int(a.get<bool>()) - int(b.get<bool>());
  // Values of different types, arrays and objects still need one fixed order for the sort, so
  // their JSON text is compared byte by byte. The string "a" comes before the number 5, because
  // its quote mark is a lower byte than the digit.
  const QByteArray x = json::yaz(a), y = json::yaz(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Longer select lists are refused before a row is read: the list is read once
// per request, but its items cost on every row.
constexpr qsizetype kEnUzunSecim = 8 * 1024;
// Counts the items as listeBol returns them, with blanks, stars and repeated names included.
constexpr qsizetype kEnCokSecimOgesi = 300;

// A "select" list read once per request. Each output name is filled once per
// row: at the place of its first mention, with the value of its last one, as
// a client reads PostgREST's row that repeats a name. "*" puts the row's own
// columns at the place of the first "*"; a name given after the last "*" wins
// over the row's column of that name.
class Secim {
 public:
  // Turns the list into names with places, so that uygula has no text to parse for each row. The
  // length is checked before the split and the item count right after it; either limit throws
  // SorguHatasi.
  explicit Secim(const QString &metin) {
    if (metin.size() > kEnUzunSecim)
      throw SorguHatasi{QStringLiteral("failed to parse select parameter"),
                        json::ss(QStringLiteral("The select parameter is %1 characters long, more than %2.")
                                     .arg(metin.size())
                                     .arg(kEnUzunSecim))};
    if (metin.isEmpty()) {
      hepsi_ = true;
      return;
    }
    const QStringList ogeler = listeBol(metin);
    if (ogeler.size() > kEnCokSecimOgesi)
      throw SorguHatasi{QStringLiteral("failed to parse select parameter"),
                        json::ss(QStringLiteral("The select parameter lists %1 items, more than %2.")
                                     .arg(ogeler.size())
                                     .arg(kEnCokSecimOgesi))};
    // i is the place in the list as sent. Skipped items use up a place too, which does no harm, as
    // places are only compared with each other.
    for (int i = 0; i < ogeler.size(); ++i) {
      const QString oge = ogeler[i].trimmed();
      if (oge.isEmpty()) continue;
      if (oge == QLatin1String("*")) {
        if (yildizIlk_ < 0) yildizIlk_ = i;
        yildizSon_ = i;
        continue;
      }
      if (oge.contains(QLatin1Char('('))) continue;  // embedded resources: no relations here
      QString ad = oge, sutun = oge;
      const int iki = oge.indexOf(QLatin1Char(':'));
      // A single colon sets an output name, a double one starts a cast. In "no:id" the name is no
      // and the column id; in "id::text" the first colon belongs to the cast, so there is no
      // separate name.
      if (iki > 0 && oge.mid(iki, 2) != QLatin1String("::")) {
        ad = oge.left(iki);
        sutun = oge.mid(iki + 1);
      }
      const int tip = sutun.indexOf(QLatin1String("::"));
      // The cast is dropped and the value goes out in the type the row holds.
      if (tip >= 0) sutun.truncate(tip);
      // Without a name of its own the item is called after its column, taken once the cast is
      // gone: "id::text" comes out as id.
      if (iki < 0 || oge.mid(iki, 2) == QLatin1String("::")) ad = sutun;
      std::string a = ad.toStdString();
      // The size is read before the push below, so it is the index the new entry will get. For a
      // repeated name try_emplace changes nothing and gives the index of the first mention.
      auto [it, yeni] = yerler_.try_emplace(a, adlar_.size());
      if (yeni) adlar_.push_back({std::move(a), {}, i, i});
      // Taken after push_back, which may move the entries. With "a,b:x,b:y" the entry for b keeps
      // ilk 1, while son becomes 2 and its column y.
      Ad &kayit = adlar_[it->second];
      kayit.sutun = sutun.toStdString();
      kayit.son = i;
    }
    // Only a list made of stars copies the row whole. A list with nothing but skipped items, such
    // as "x(y)", has no star either and gives an empty object for each row.
    hepsi_ = adlar_.empty() && yildizIlk_ >= 0;
  }

  // Builds the output row in the order of the emplace_back calls. With a star there are three
  // steps: names first mentioned before it, then the row's own columns, then later names the row
  // does not have. A name must fall into just one step, since nothing here checks for repeats.
  Json uygula(const Json &satir) const {
    if (hepsi_) return satir;
    Json sonuc = Json::object();
    // Every name goes in once: the map's own key search is left out.
    Json::object_t::Container &uyeler = sonuc.get_ref<Json::object_t &>();
    if (yildizIlk_ < 0) {
      uyeler.reserve(adlar_.size());
      for (const Ad &a : adlar_) uyeler.emplace_back(a.ad, alan(satir, a.sutun.c_str()));
      return sonuc;
    }
    // Picks the value when a name and a star may both supply it. On a row {"ad":"A","x":1},
    // "ad:x,*" gives "A" for ad because the star comes last, while "*,ad:x" gives 1. If the row
    // has no column of that name, the mentioned column is used in both cases.
    const auto deger = [&](const Ad &a) {
      if (a.son > yildizSon_) return alan(satir, a.sutun.c_str());
      auto it = satir.find(a.ad);
      return it != satir.end() ? *it : alan(satir, a.sutun.c_str());
    };
    for (const Ad &a : adlar_)
      if (a.ilk < yildizIlk_) uyeler.emplace_back(a.ad, deger(a));
    if (satir.is_object()) {
      for (auto it = satir.begin(); it != satir.end(); ++it) {
        const auto yer = yerler_.find(it.key());
        if (yer == yerler_.end()) {
          uyeler.emplace_back(it.key(), it.value());
        } else if (adlar_[yer->second].ilk > yildizIlk_) {
          uyeler.emplace_back(it.key(), deger(adlar_[yer->second]));
        }
      }
    }
    // What remains are names after the first star that are not columns of the row.
    // "*,ad:id,yeni:id" on {"id":1,"ad":"A"} ends as id 1, ad 1, yeni 1; only yeni is added in
    // this loop.
    for (const Ad &a : adlar_)
      if (a.ilk > yildizIlk_ && !satir.contains(a.ad))
        uyeler.emplace_back(a.ad, alan(satir, a.sutun.c_str()));
    return sonuc;
  }

 private:
  struct Ad {
    std::string ad, sutun;  // the output name; the column of its last mention
    int ilk, son;           // places of its first and last mention
  };
  bool hepsi_ = false;  // the row as it is
  // Places of the first and last star; -1 means the list has none.
  int yildizIlk_ = -1, yildizSon_ = -1;
  std::vector<Ad> adlar_;
  // From an output name to its index in adlar_. Indexes stay right when the vector grows, where
  // pointers would not.
  std::unordered_map<std::string, size_t> yerler_;
};

// Rows appended at the end of a table: only they are written, after the last
// row the store holds (one transaction, so the file never holds half of a
// write). The store keeps the table's rows in the same order as memory.
void satirlariEkle(QSqlDatabase &db, const QString &ad, const Json &satirlar, size_t bas) {
  // Nothing new to write, for example when each sent row was an ignored duplicate; no transaction
  // is opened.
  if (bas >= satirlar.size()) return;
  db.transaction();
  QSqlQuery son(db);
  // MAX is null for a table without stored rows, and COALESCE turns that into -1, so numbering
  // starts at 0. If the highest sira is 6, the next row gets 7.
  son.prepare(QStringLiteral("SELECT COALESCE(MAX(sira), -1) + 1 FROM tablo_satirlari WHERE tablo = ?"));
  son.addBindValue(ad);
  // If the number cannot be read, the count of rows that were in memory before the append is used.
  qint64 sira = son.exec() && son.next() ? son.value(0).toLongLong() : static_cast<qint64>(bas);
  QSqlQuery e(db);
  e.prepare(QStringLiteral("INSERT INTO tablo_satirlari (tablo, sira, satir) VALUES (?, ?, ?)"));
  for (size_t i = bas; i < satirlar.size(); ++i) {
    e.bindValue(0, ad);
    e.bindValue(1, sira++);
    e.bindValue(2, QString::fromUtf8(json::yaz(satirlar[i])));
    e.exec();
  }
  db.commit();
}

// The header holds several preferences, as in "return=representation, count=exact". They are cut
// at the commas, trimmed and compared whole, with case.
bool tercihVar(const HttpIstek &istek, const char *tercih) {
  for (const QByteArray &p : istek.baslik("prefer").split(','))
    if (p.trimmed() == tercih) return true;
  return false;
}

}  // namespace

// Returns the refusal to send, or nothing when the request may go on. *kimlik is filled only for a
// valid token; without a header, or with the server's own key, it stays as the caller made it.
std::optional<HttpCevap> ArkaUc::restKimligi(const HttpIstek &istek, Kimlik *kimlik) const {
  const QByteArray yetki = istek.baslik("authorization");
  if (yetki.isEmpty()) return std::nullopt;  // the anon role
  if (!yetki.startsWith("Bearer ") && !yetki.startsWith("bearer "))
    return restHatasi(401, "PGRST301", QStringLiteral("No suitable key or wrong key type"));
  // Both accepted spellings of the prefix are seven characters long with their space.
  const QByteArray j = yetki.mid(7).trimmed();
  if (j == anahtar_) return std::nullopt;
  Json iddia;
  const auto sonuc = jeton::coz(j, imzaAnahtari_, simdi(), &iddia);
  // Expiry has a code of its own, so a client can tell a token to renew from one that is not
  // accepted at all.
  if (sonuc == jeton::Sonuc::SuresiDolmus) {
    HttpCevap c = restHatasi(401, "PGRST303", QStringLiteral("JWT expired"));
    c.baslikKoy("WWW-Authenticate", R"(Bearer error="invalid_token", error_description="JWT expired")");
    return c;
  }
  if (sonuc != jeton::Sonuc::Gecerli) {
    HttpCevap c = restHatasi(401, "PGRST301", QStringLiteral("No suitable key or wrong key type"));
    c.baslikKoy("WWW-Authenticate",
                R"(Bearer error="invalid_token", error_description="No suitable key or wrong key type")");
    return c;
  }
  if (kimlik) {
    // Another role in a valid token leaves this false, yet its claims are still passed on.
    kimlik->kullanici = alan(iddia, "role") == "authenticated";
    kimlik->iddialar = iddia;
  }
  return std::nullopt;
}

HttpCevap ArkaUc::rest(const HttpIstek &istek, const QString &alt) {
  Kimlik k;
  // Comes before the path is looked at, so a refused token gets its 401 on an unknown path too.
  if (auto red = restKimligi(istek, &k)) return *red;
  // The caller's user, for records kept per user ("firma": "$kullanici").
  istekKullanicisi_ = k.kullanici ? json::metin(alan(k.iddialar, "sub")) : QString();
  if (alt.startsWith(QLatin1String("rpc/"))) return rpc(istek, alt.mid(4));
  if (alt.isEmpty() || alt.contains(QLatin1Char('/'))) {
    Json g = Json::object();
    g["message"] = "no Route matched with those values";
    return jsonCevap(404, g);
  }
  // Filters, select, order, offset and limit are parsed at several depths below this call; they
  // throw SorguHatasi, and this is where it becomes a 400 answer.
  try {
    return tablo(istek, alt);
  } catch (const SorguHatasi &h) {
    return restHatasi(400, "PGRST100", h.mesaj, h.ayrinti);
  }
}

HttpCevap ArkaUc::rpc(const HttpIstek &istek, const QString &ad) {
  Json arguman = Json::object();
  if (istek.yontem == "POST") {
    // An empty body is a call without arguments, not an error.
    if (!istek.govde.trimmed().isEmpty()) {
      arguman = json::ayristir(istek.govde);
      if (arguman.is_discarded() || !arguman.is_object())
        return restHatasi(400, "PGRST102", QStringLiteral("Empty or invalid json"));
    }
  } else if (istek.yontem == "GET" || istek.yontem == "HEAD") {
    for (const auto &p : istek.parametreler())
      if (!ozelParametreler().count(p.first)) arguman[p.first.toStdString()] = p.second.toStdString();
  } else {
    return restHatasi(
        405, "PGRST101",
        QStringLiteral("Cannot use the %1 method on RPC").arg(QString::fromLatin1(istek.yontem)));
  }

  // The scenario is asked first, so an answer it gives for a name goes ahead of the procedures
  // built in below.
  if (const std::optional<Json> secilen = cevapSec("rpc", ad, arguman)) {
    const Json c = *secilen;
    const Json durumDegeri = alan(c, "durum");
    // 0 stands for a status not given; the branches below then use their own default: 400 for an
    // error, 204 for an empty answer, 200 for a value.
    const int durum = durumDegeri.is_number_integer() ? durumDegeri.get<int>() : 0;
    const Json hata = alan(c, "hata");
    HttpCevap cevap;
    if (hata.is_object()) {
      const QString kod = json::metin(alan(hata, "code", "P0001"));
      cevap = restHatasi(durum ? durum : 400, kod.toStdString().c_str(), json::metin(alan(hata, "message")),
                         alan(hata, "details"), alan(hata, "hint"));
    } else if (alan(c, "bos") == true) {
      cevap = bosCevap(durum ? durum : 204);
    } else {
      Json sonuc = cevapDegeri(c, arguman);
      if (istek.baslik("accept").contains("application/vnd.pgrst.object+json") && sonuc.is_array()) {
        // A set-returning procedure asked for one object.
        if (sonuc.size() != 1)
          return restHatasi(406, "PGRST116",
                            QStringLiteral("Cannot coerce the result to a single JSON object"),
                            json::ss(QStringLiteral("The result contains %1 rows").arg(sonuc.size())));
        cevap = jsonCevap(durum ? durum : 200, sonuc[0], "application/vnd.pgrst.object+json; charset=utf-8");
      } else {
        cevap = jsonCevap(durum ? durum : 200, sonuc);
      }
    }
    cevapSonrasi(c);
    return cevap;
  }

  // Tried in this order; the first to return an answer ends the call, and an empty result passes
  // the name on.
  if (std::optional<HttpCevap> c = kayitYolu(ad, arguman)) return *c;
  if (std::optional<HttpCevap> c = siparisYolu(ad, arguman)) return *c;
  if (std::optional<HttpCevap> c = arsiv(ad, arguman)) return *c;

  // The tree procedures: arguments are checked by name as PostgREST does.
  struct Yerlesik {
    const char *ad;
    // Argument names that must be present, and names that may be.
    std::set<std::string> gerekli, secimli;
  };
  static const Yerlesik yerlesikler[] = {
      {"yoldan_oku_ozetli", {"yol"}, {"sorgu", "ozet"}},
      {"web_yaz", {"adimlar"}, {}},
      {"yol_dinleme", {"yol"}, {}},
      {"kurye_konumlari", {"sahip"}, {}},
  };
  for (const Yerlesik &y : yerlesikler) {
    if (ad != QLatin1String(y.ad)) continue;
    // Wrong argument names leave the loop and reach the 404 at the end, so the caller gets the
    // same answer as for an unknown procedure.
    if (!imzaUyar(y.gerekli, y.secimli, arguman)) break;
    if (ad == QLatin1String("yoldan_oku_ozetli")) {
      if (!arguman["yol"].is_string()) return restHatasi(400, "22023", QStringLiteral("yol metin olmalı"));
      return jsonCevap(200, yoldanOkuOzetli(arguman));
    }
    if (ad == QLatin1String("web_yaz")) {
      const Json &adimlar = arguman["adimlar"];
      // An empty list counts as valid; one step that is not an object refuses the whole call.
      bool gecerli = adimlar.is_array();
      if (gecerli)
        for (const Json &a : adimlar)
          if (!a.is_object()) gecerli = false;
      // Checked before anything is written: a bad step writes nothing.
      if (!gecerli)
        return restHatasi(400, "22023", QStringLiteral("adimlar bir yol-değer eşlemleri listesi olmalı"));
      agacAdimlari(adimlar);
      return bosCevap(204);
    }
    if (ad == QLatin1String("yol_dinleme")) {
      if (!arguman["yol"].is_string()) return restHatasi(400, "22023", QStringLiteral("yol metin olmalı"));
      return jsonCevap(200, yolDinleme(arguman));
    }
    // Reached by the one name without a branch above, kurye_konumlari. A procedure added to the
    // table needs its own branch before this line, or it would be answered as this one.
    return jsonCevap(200, kuryeKonumlari(arguman));
  }

  QStringList adlar;
  for (auto it = arguman.begin(); it != arguman.end(); ++it) adlar << json::qs(it.key());
  // Sorted so that the message does not depend on the order of the arguments sent: b and a are
  // both times listed as "a, b".
  adlar.sort();
  const QString imza = adlar.isEmpty()
                           ? QStringLiteral("public.%1 without parameters").arg(ad)
                           : QStringLiteral("public.%1(%2)").arg(ad, adlar.join(QStringLiteral(", ")));
  const QString ayrinti = adlar.isEmpty()
                              ? QStringLiteral(
                                    "Searched for the function public.%1 without parameters, but no matches "
                                    "were found in the schema cache.")
                                    .arg(ad)
                              : QStringLiteral(
                                    "Searched for the function public.%1 with parameters %2 or with a single "
                                    "unnamed json/jsonb parameter, but no matches were found in the schema "
                                    "cache.")
                                    .arg(ad, adlar.join(QStringLiteral(", ")));
  return restHatasi(404, "PGRST202",
                    QStringLiteral("Could not find the function %1 in the schema cache").arg(imza),
                    json::ss(ayrinti));
}

HttpCevap ArkaUc::tablo(const HttpIstek &istek, const QString &ad) {
  const auto parametreler = istek.parametreler();
  const bool nesneIstendi = istek.baslik("accept").contains("application/vnd.pgrst.object+json");
  // Built before the rows are fetched, so a select list that is refused throws before anything is
  // read or changed.
  const Secim secim(istek.parametre(QStringLiteral("select")));
  const bool temsil = tercihVar(istek, "return=representation");
  // A read leaves the rows worked out from the table as they are; any other
  // method is a write.
  Json &satirlar = tabloSatirlari(ad, !(istek.yontem == "GET" || istek.yontem == "HEAD"));

  // Shared by reads and writes: applies the select list to each row, then sends a list, or the
  // bare row when one object was asked for. Zero rows or several cannot be one object and give
  // 406.
  const auto cikti = [&](int durum, const Json &liste) -> HttpCevap {
    Json secilmis = Json::array();
    for (const Json &s : liste) secilmis.push_back(secim.uygula(s));
    if (nesneIstendi) {
      if (secilmis.size() != 1)
        return restHatasi(406, "PGRST116", QStringLiteral("Cannot coerce the result to a single JSON object"),
                          json::ss(QStringLiteral("The result contains %1 rows").arg(secilmis.size())));
      return jsonCevap(durum, secilmis[0], "application/vnd.pgrst.object+json; charset=utf-8");
    }
    return jsonCevap(durum, secilmis);
  };

  if (istek.yontem == "GET" || istek.yontem == "HEAD") {
    // Matching rows are copied, so the sort below leaves the table's own order alone.
    Json uyan = Json::array();
    for (const Json &s : satirlar)
      if (satirUyar(s, parametreler)) uyan.push_back(s);

    const QString sira = istek.parametre(QStringLiteral("order"));
    if (!sira.isEmpty()) {
      struct Anahtar {
        std::string sutun;
        bool azalan = false;
        bool nullIlk = false;
      };
      std::vector<Anahtar> anahtarlar;
      // Each item is a column with optional words after dots, in any order: "ad.desc.nullslast".
      // An unknown word throws.
      for (const QString &oge : listeBol(sira)) {
        const QStringList p = oge.trimmed().split(QLatin1Char('.'));
        if (p.isEmpty() || p[0].isEmpty())
          throw SorguHatasi{QStringLiteral("failed to parse order (%1)").arg(sira)};
        Anahtar a;
        a.sutun = p[0].toStdString();
        for (int i = 1; i < p.size(); ++i) {
          if (p[i] == QLatin1String("desc"))
            a.azalan = true;
          else if (p[i] == QLatin1String("asc"))
            a.azalan = false;
          else if (p[i] == QLatin1String("nullsfirst"))
            a.nullIlk = true;
          else if (p[i] == QLatin1String("nullslast"))
            a.nullIlk = false;
          else
            throw SorguHatasi{QStringLiteral("failed to parse order (%1)").arg(sira)};
        }
        // Postgres puts nulls last ascending and first descending unless told.
        const bool belirtildi =
            p.contains(QStringLiteral("nullsfirst")) || p.contains(QStringLiteral("nullslast"));
        if (!belirtildi) a.nullIlk = a.azalan;
        anahtarlar.push_back(a);
      }
      // Sorted in a vector of their own and moved back afterwards. The sort is stable, so rows
      // equal on all keys keep the table's order.
      std::vector<Json> v(uyan.begin(), uyan.end());
      std::stable_sort(v.begin(), v.end(), [&](const Json &x, const Json &y) {
        for (const Anahtar &a : anahtarlar) {
          const Json vx = alan(x, a.sutun.c_str()), vy = alan(y, a.sutun.c_str());
          if (vx.is_null() || vy.is_null()) {
            if (vx.is_null() && vy.is_null()) continue;
            // Nulls are placed before the direction is looked at, so desc does not turn them
            // round; only nullIlk decides.
            return vx.is_null() ? a.nullIlk : !a.nullIlk;
          }
          const int c = sirala(vx, vy);
          if (c != 0) return a.azalan ? c > 0 : c < 0;
        }
        // Equal on each key. The sort needs false here, as a row may not come before its equal.
        return false;
      });
      uyan = Json::array();
      for (auto &s : v) uyan.push_back(std::move(s));
    }

    // The range: Range header, then offset and limit inside it.
    const qint64 toplam = static_cast<qint64>(uyan.size());
    qint64 bas = 0, son = -1;  // son -1: to the end
    const QByteArray aralik = istek.baslik("range");
    if (!aralik.isEmpty()) {
      const QList<QByteArray> p = aralik.split('-');
      bool t1 = false, t2 = true;
      bas = p.value(0).trimmed().toLongLong(&t1);
      // "10-19" sets both ends, and "10-" leaves son at -1, which means to the end.
      if (p.size() == 2 && !p[1].trimmed().isEmpty()) son = p[1].trimmed().toLongLong(&t2);
      // An unreadable or reversed Range header is dropped and the read starts from all rows; a bad
      // offset or limit below throws instead.
      if (!t1 || !t2 || bas < 0 || (son >= 0 && son < bas)) {
        bas = 0;
        son = -1;
      }
    }
    bool sayiMi = false;
    const QString ofsetMetni = istek.parametre(QStringLiteral("offset"));
    if (!ofsetMetni.isEmpty()) {
      const qint64 o = ofsetMetni.toLongLong(&sayiMi);
      if (!sayiMi || o < 0) throw SorguHatasi{QStringLiteral("failed to parse offset (%1)").arg(ofsetMetni)};
      // The offset counts from the start of the range: "10-19" with offset=5 reads from row 15 and
      // still ends at 19.
      bas += o;
    }
    const QString limitMetni = istek.parametre(QStringLiteral("limit"));
    if (!limitMetni.isEmpty()) {
      const qint64 l = limitMetni.toLongLong(&sayiMi);
      if (!sayiMi || l < 0) throw SorguHatasi{QStringLiteral("failed to parse limit (%1)").arg(limitMetni)};
      // Both ends are included, hence the -1: limit=3 from row 10 ends at row 12. A range that
      // ends sooner, at 11, keeps its own end.
      const qint64 limitSonu = bas + l - 1;
      son = son < 0 ? limitSonu : qMin(son, limitSonu);
    }
    // The planned and estimated counts are answered with the exact one, as it is already known.
    const bool sayim = tercihVar(istek, "count=exact") || tercihVar(istek, "count=planned") ||
                       tercihVar(istek, "count=estimated");
    const QByteArray toplamMetni = sayim ? QByteArray::number(toplam) : QByteArray("*");
    // A start just past the last row gives an empty list; only one beyond that is refused, and
    // only when a count was asked for.
    if (sayim && bas > toplam) {
      HttpCevap c =
          restHatasi(416, "PGRST103", QStringLiteral("Requested range not satisfiable"),
                     json::ss(QStringLiteral("An offset of %1 was requested, but there are only %2 rows.")
                                  .arg(bas)
                                  .arg(toplam)));
      c.baslikKoy("Content-Range", "*/" + toplamMetni);
      return c;
    }
    Json parca = Json::array();
    for (qint64 i = bas; i < toplam && (son < 0 || i <= son); ++i)
      parca.push_back(uyan[static_cast<size_t>(i)]);
    const qint64 adet = static_cast<qint64>(parca.size());
    const bool eksik = sayim && adet < toplam;
    HttpCevap c = cikti(eksik ? 206 : 200, parca);
    c.baslikKoy("Content-Range", adet == 0 ? "*/" + toplamMetni
                                           : QByteArray::number(bas) + '-' +
                                                 QByteArray::number(bas + adet - 1) + '/' + toplamMetni);
    return c;
  }

  // Writes.
  Json govde;
  if (istek.yontem == "POST" || istek.yontem == "PATCH") {
    govde = json::ayristir(istek.govde);
    if (govde.is_discarded() || (!govde.is_object() && !govde.is_array()))
      return restHatasi(400, "PGRST102", QStringLiteral("Empty or invalid json"));
  }
  // PK-only old records are what realtime sends by default; the stand-in
  // sends the whole old row, so that filters also see DELETEs.
  if (istek.yontem == "POST") {
    Json yeniler = govde.is_array() ? govde : Json::array({govde});
    // Each row is checked before the first is stored, so one bad element leaves the table as it
    // was.
    for (const Json &s : yeniler)
      if (!s.is_object()) return restHatasi(400, "PGRST102", QStringLiteral("Empty or invalid json"));
    const bool birlestir = tercihVar(istek, "resolution=merge-duplicates");
    const bool yoksay = tercihVar(istek, "resolution=ignore-duplicates");
    QStringList cakisma =
        istek.parametre(QStringLiteral("on_conflict")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Without on_conflict, rows are taken as the same when their id is.
    if (cakisma.isEmpty()) cakisma << QStringLiteral("id");
    Json sonuc = Json::array();
    // The rows appended below start at this index, which tells satirlariEkle where the new part
    // begins.
    const size_t oncekiAdet = satirlar.size();
    bool yalnizEklendi = true;
    for (const Json &s : yeniler) {
      // Points into satirlar, whose rows may move on push_back, so it is looked up again for each
      // new row.
      Json *var = nullptr;
      if (birlestir || yoksay) {
        Json anahtar = Json::object();
        for (const QString &c : cakisma)
          if (s.contains(c.toStdString())) anahtar[c.toStdString()] = s[c.toStdString()];
        // A new row that lacks one of the conflict columns is not compared and is appended.
        if (anahtar.size() == static_cast<size_t>(cakisma.size()))
          for (Json &m : satirlar)
            if (altKume(anahtar, m)) var = &m;
      }
      // An ignored duplicate is missing from the returned rows and sends no notice.
      if (var && yoksay) continue;
      if (var) {
        yalnizEklendi = false;
        // Copied before the merge, since bildir gets both the new row and the old one.
        const Json eski = *var;
        // Only the columns sent are replaced; the others keep their values.
        for (auto it = s.begin(); it != s.end(); ++it) (*var)[it.key()] = it.value();
        sonuc.push_back(*var);
        bildir(ad, QStringLiteral("UPDATE"), *var, eski);
      } else {
        satirlar.push_back(s);
        sonuc.push_back(s);
        bildir(ad, QStringLiteral("INSERT"), s, nullptr);
      }
    }
    // Pure appends write just the new rows. One merged row changes an older part of the table, so
    // the table is then stored through tabloKaydet.
    if (yalnizEklendi)
      satirlariEkle(db_, ad, satirlar, oncekiAdet);
    else
      tabloKaydet(ad);
    if (!temsil) return bosCevap(201);
    return cikti(201, sonuc);
  }
  if (istek.yontem == "PATCH") {
    // The check shared with POST lets an array through, so it is refused here: a PATCH has one set
    // of changes for all matching rows.
    if (!govde.is_object()) return restHatasi(400, "PGRST102", QStringLiteral("Empty or invalid json"));
    Json sonuc = Json::array();
    for (Json &s : satirlar) {
      if (!satirUyar(s, parametreler)) continue;
      // The filter has already been tested on the old values, and this copy keeps them for the
      // notice.
      const Json eski = s;
      for (auto it = govde.begin(); it != govde.end(); ++it) s[it.key()] = it.value();
      sonuc.push_back(s);
      bildir(ad, QStringLiteral("UPDATE"), s, eski);
    }
    tabloKaydet(ad);
    if (!temsil) return bosCevap(204);
    return cikti(200, sonuc);
  }
  if (istek.yontem == "DELETE") {
    Json kalan = Json::array(), silinen = Json::array();
    // Splits the table into two new lists before changing it, so a filter that fails to parse
    // throws while the table is still whole.
    for (const Json &s : satirlar) (satirUyar(s, parametreler) ? silinen : kalan).push_back(s);
    satirlar = kalan;
    tabloKaydet(ad);
    // Sent after the table is stored; a deleted row has no new record, so null takes its place.
    for (const Json &s : silinen) bildir(ad, QStringLiteral("DELETE"), nullptr, s);
    if (!temsil) return bosCevap(204);
    return cikti(200, silinen);
  }
  return restHatasi(405, "PGRST117",
                    QStringLiteral("Unsupported HTTP method: %1").arg(QString::fromLatin1(istek.yontem)));
}
