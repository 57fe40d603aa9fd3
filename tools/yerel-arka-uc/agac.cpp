// The tree store: one JSON tree kept in memory and written through to the
// table "agac_dugumleri", one row per document. A document is the value at
// the first two segments of a path ("firmalar/X", "basvurular/U"), or at the
// first segment when that holds a plain value. Every changed document gives a
// realtime change of "agac_dugumleri".
#include "arka_uc.h"
#include "yardimci.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <map>

using namespace yardimci;

namespace {

// Nulls and empty maps are not stored: a node without content does not exist.
Json temizle(const Json &deger) {
  if (!deger.is_object()) return deger;
  Json sonuc = Json::object();
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    Json c = temizle(it.value());
    if (!c.is_null()) sonuc[it.key()] = std::move(c);
  }
  return sonuc.empty() ? Json() : sonuc;
}

QString firmaSutunu(const QString &belge) {
  const QStringList p = belge.split(QLatin1Char('/'));
  if (p.size() >= 2 && (p[0] == QLatin1String("firmalar") || p[0] == QLatin1String("araciKurumlar"))) return p[1];
  return p.value(0);
}

std::map<std::string, Json> belgeler(const std::string &ust, const Json &deger) {
  std::map<std::string, Json> sonuc;
  if (deger.is_object()) {
    for (auto it = deger.begin(); it != deger.end(); ++it) sonuc[ust + "/" + it.key()] = it.value();
  } else if (!deger.is_null()) {
    sonuc[ust] = deger;
  }
  return sonuc;
}

// Text form used by the query's equality: strings are their content, other
// values their JSON text, so "5" and 5 match (the way a SQL text compare does).
QString metinBicimi(const Json &v) {
  return v.is_string() ? json::qs(v.get<std::string>()) : QString::fromUtf8(json::yaz(v));
}

bool aralikta(const Json &v, const Json &bas, const Json &son) {
  const auto kiyas = [](const Json &a, const Json &b) -> std::optional<int> {
    if (a.is_number() && b.is_number()) {
      const double x = a.get<double>(), y = b.get<double>();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.is_string() && b.is_string()) return json::qs(a.get<std::string>()).compare(json::qs(b.get<std::string>()));
    return std::nullopt;
  };
  if (!bas.is_null()) {
    const auto c = kiyas(v, bas);
    if (!c || *c < 0) return false;
  }
  if (!son.is_null()) {
    const auto c = kiyas(v, son);
    if (!c || *c > 0) return false;
  }
  return true;
}

QString temizYol(const QString &yol) {
  static const QRegularExpression kenar(QStringLiteral("^/+|/+$"));
  QString s = yol;
  return s.remove(kenar);
}

}  // namespace

QStringList ArkaUc::parcalar(const QString &yol) { return yol.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

Json ArkaUc::agacOku(const QString &yol) const {
  const Json *dugum = &agac_;
  for (const QString &p : parcalar(yol)) {
    if (!dugum->is_object()) return nullptr;
    auto it = dugum->find(p.toStdString());
    if (it == dugum->end()) return nullptr;
    dugum = &*it;
  }
  return *dugum;
}

void ArkaUc::agacYaz(const QString &yol, const Json &ham) {
  const QStringList p = parcalar(yol);
  const Json deger = temizle(ham);
  if (p.isEmpty()) {
    agac_ = deger.is_object() ? deger : Json::object();
    return;
  }
  if (deger.is_null()) {
    // Delete, then drop the maps that became empty on the way up.
    std::vector<Json *> yolBoyu{&agac_};
    for (int i = 0; i < p.size() - 1; ++i) {
      Json *d = yolBoyu.back();
      if (!d->is_object()) return;
      auto it = d->find(p[i].toStdString());
      if (it == d->end()) return;
      yolBoyu.push_back(&*it);
    }
    if (!yolBoyu.back()->is_object()) return;
    yolBoyu.back()->erase(p.last().toStdString());
    for (int i = static_cast<int>(yolBoyu.size()) - 1; i > 0; --i) {
      if (!yolBoyu[i]->empty()) break;
      yolBoyu[i - 1]->erase(p[i - 1].toStdString());
    }
    return;
  }
  Json *d = &agac_;
  for (int i = 0; i < p.size() - 1; ++i) {
    if (!d->is_object()) *d = Json::object();  // a plain value is replaced by the map
    d = &(*d)[p[i].toStdString()];
  }
  if (!d->is_object()) *d = Json::object();
  (*d)[p.last().toStdString()] = deger;
}

void ArkaUc::agacKaydet(const Json &onceki, const QString &ust) {
  // Compares the documents under `ust` (all of them when empty) before and after.
  std::map<std::string, Json> once, sonra;
  const auto topla = [](std::map<std::string, Json> &hedef, const std::string &ad, const Json &deger) {
    for (auto &b : belgeler(ad, deger)) hedef.insert(b);
  };
  if (ust.isEmpty()) {
    if (onceki.is_object())
      for (auto it = onceki.begin(); it != onceki.end(); ++it) topla(once, it.key(), it.value());
    for (auto it = agac_.begin(); it != agac_.end(); ++it) topla(sonra, it.key(), it.value());
  } else {
    topla(once, ust.toStdString(), onceki);
    topla(sonra, ust.toStdString(), agacOku(ust));
  }
  const auto satir = [](const std::string &yol, const Json *veri) {
    Json r = Json::object();
    r["yol"] = yol;
    r["firma"] = json::ss(firmaSutunu(json::qs(yol)));
    if (veri) r["veri"] = *veri;
    return r;
  };
  for (const auto &[yol, veri] : once) {
    if (sonra.count(yol)) continue;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("DELETE FROM agac_dugumleri WHERE yol = ?"));
    q.addBindValue(json::qs(yol));
    q.exec();
    bildir(QStringLiteral("agac_dugumleri"), QStringLiteral("DELETE"), nullptr, satir(yol, nullptr));
  }
  for (const auto &[yol, veri] : sonra) {
    auto o = once.find(yol);
    if (o != once.end() && o->second == veri) continue;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO agac_dugumleri (yol, firma, veri) VALUES (?, ?, ?)"));
    q.addBindValue(json::qs(yol));
    q.addBindValue(firmaSutunu(json::qs(yol)));
    q.addBindValue(QString::fromUtf8(json::yaz(veri)));
    q.exec();
    bildir(QStringLiteral("agac_dugumleri"), o == once.end() ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
           satir(yol, &veri), o == once.end() ? Json() : satir(yol, nullptr));
  }
}

void ArkaUc::agacAdimlari(const Json &adimlar) {
  if (!adimlar.is_array()) return;
  db_.transaction();
  for (const Json &adim : adimlar) {
    if (!adim.is_object()) continue;
    // Step by step, path by path: a later write sees what an earlier one did.
    for (auto it = adim.begin(); it != adim.end(); ++it) {
      const QString yol = temizYol(json::qs(it.key()));
      const QStringList p = parcalar(yol);
      const QString ust = p.isEmpty() ? QString() : p[0];
      const Json onceki = ust.isEmpty() ? agac_ : agacOku(ust);
      agacYaz(yol, it.value());
      agacKaydet(onceki, ust);
    }
  }
  db_.commit();
}

QString ArkaUc::ozet(const Json &veri) {
  // Canonical form: keys sorted, so that the order of writes does not change the digest.
  const nlohmann::json kanonik = nlohmann::json::parse(veri.dump(-1, ' ', false, Json::error_handler_t::replace));
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray::fromStdString(kanonik.dump()), QCryptographicHash::Sha1).toHex());
}

Json ArkaUc::yoldanOkuOzetli(const Json &arguman) {
  Json veri = agacOku(temizYol(json::metin(arguman["yol"])));
  const Json sorgu = alan(arguman, "sorgu");
  if (sorgu.is_object() && alan(sorgu, "alan").is_string()) {
    const std::string ad = sorgu["alan"].get<std::string>();
    Json secilen = Json::object();
    if (veri.is_object()) {
      for (auto it = veri.begin(); it != veri.end(); ++it) {
        if (!it.value().is_object() || !it.value().contains(ad)) continue;
        const Json &v = it.value()[ad];
        bool uyar;
        if (sorgu.contains("esit")) uyar = metinBicimi(v) == metinBicimi(sorgu["esit"]);
        else uyar = aralikta(v, alan(sorgu, "bas"), alan(sorgu, "son"));
        if (uyar) secilen[it.key()] = it.value();
      }
    }
    veri = secilen.empty() ? Json() : secilen;
  }
  const QString o = ozet(veri);
  Json cevap = Json::object();
  if (alan(arguman, "ozet").is_string() && json::metin(arguman["ozet"]) == o) {
    cevap["ayni"] = true;
    cevap["ozet"] = json::ss(o);
    return cevap;
  }
  cevap["ayni"] = false;
  cevap["ozet"] = json::ss(o);
  cevap["veri"] = veri;
  return cevap;
}

Json ArkaUc::yolDinleme(const Json &arguman) const {
  const QStringList p = parcalar(temizYol(json::metin(arguman["yol"])));
  Json cevap = Json::object();
  cevap["sutun"] = "firma";
  if (p.isEmpty() || ((p[0] == QLatin1String("firmalar") || p[0] == QLatin1String("araciKurumlar")) && p.size() < 2))
    cevap["deger"] = nullptr;  // a whole collection: every document
  else
    cevap["deger"] = json::ss(firmaSutunu(p.mid(0, 2).join(QLatin1Char('/'))));
  cevap["tablolar"] = Json::array({"agac_dugumleri"});
  return cevap;
}

Json ArkaUc::kuryeKonumlari(const Json &arguman) const {
  const QString sahip = metinBicimi(arguman["sahip"]);
  Json liste = Json::array();
  // First the rows of the table "kurye_konumlari" of this owner ...
  auto tablo = tablolar_.find(QStringLiteral("kurye_konumlari"));
  if (tablo != tablolar_.end()) {
    for (const Json &s : tablo.value()) {
      if (metinBicimi(alan(s, "sahip")) != sahip) continue;
      Json k = s;
      k.erase("sahip");
      liste.push_back(k);
    }
  }
  if (!liste.empty()) return liste;
  // ... else the "konum" of the owner's courier records in the tree.
  for (const char *kok : {"firmalar", "araciKurumlar"}) {
    for (const auto &[dal, tur] : {std::pair{"kuryeler", "ana"}, std::pair{"yanKuryeler", "yan"}}) {
      const Json kuryeler = agacOku(QStringLiteral("%1/%2/%3").arg(QLatin1String(kok), sahip, QLatin1String(dal)));
      if (!kuryeler.is_object()) continue;
      for (auto it = kuryeler.begin(); it != kuryeler.end(); ++it) {
        const Json konum = alan(it.value(), "konum");
        if (!konum.is_object()) continue;
        Json k = Json::object();
        k["tel"] = it.key();
        k["tur"] = tur;
        k["lat"] = alan(konum, "lat");
        k["lng"] = alan(konum, "lng");
        k["zaman"] = alan(konum, "zaman");
        if (alan(konum, "sahte") == true) k["sahte"] = true;
        liste.push_back(k);
      }
    }
  }
  return liste;
}
