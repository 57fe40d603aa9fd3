// The tree store: one JSON tree kept in memory and written through to the
// table "agac_dugumleri", one row per document. A document is the value at
// the first two segments of a path ("firmalar/X", "basvurular/U"), or at the
// first segment when that holds a plain value. Every changed document gives a
// realtime change of "agac_dugumleri".
#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "arka_uc.h"
#include "yardimci.h"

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
  if (p.size() >= 2 && (p[0] == QLatin1String("firmalar") || p[0] == QLatin1String("araciKurumlar")))
    return p[1];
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
    if (a.is_string() && b.is_string())
      return json::qs(a.get<std::string>()).compare(json::qs(b.get<std::string>()));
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

// The node at `yol` in place, or nothing.
const Json *dugumBul(const Json &kok, const QString &yol) {
  const Json *dugum = &kok;
  for (const QString &p : yol.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (!dugum->is_object()) return nullptr;
    auto it = dugum->find(p.toStdString());
    if (it == dugum->end()) return nullptr;
    dugum = &*it;
  }
  return dugum;
}

// Whether `s` is valid UTF-8 (what the serializer writes unchanged).
bool gecerliUtf8(const std::string &s) {
  const auto *p = reinterpret_cast<const unsigned char *>(s.data());
  const auto *son = p + s.size();
  while (p < son) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int ek;
    unsigned int kod;
    if (c >= 0xC2 && c <= 0xDF) {
      ek = 1;
      kod = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      ek = 2;
      kod = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      ek = 3;
      kod = c & 0x07;
    } else {
      return false;
    }
    if (son - p <= ek) return false;
    for (int i = 1; i <= ek; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      kod = (kod << 6) | (p[i] & 0x3F);
    }
    if ((ek == 2 && (kod < 0x800 || (kod >= 0xD800 && kod <= 0xDFFF))) ||
        (ek == 3 && (kod < 0x10000 || kod > 0x10FFFF)))
      return false;
    p += ek + 1;
  }
  return true;
}

// The text that parsing a value's JSON into a key-sorted map and writing it
// out again gives, written in one pass: keys in byte order, scalars by the
// library's own serializer (numbers write back the same after a round trip).
// False when a key is not valid UTF-8: its replaced form may sort elsewhere.
class KanonikYazici {
 public:
  explicit KanonikYazici(std::string &cikti)
      : cikti_(cikti),
        yazici_(nlohmann::detail::output_adapter<char>(cikti), ' ', Json::error_handler_t::replace) {}

  bool yaz(const Json &v) {
    if (v.is_object()) {
      std::vector<const Json::object_t::value_type *> uyeler;
      uyeler.reserve(v.size());
      for (const auto &uye : v.get_ref<const Json::object_t &>()) {
        if (!gecerliUtf8(uye.first)) return false;
        uyeler.push_back(&uye);
      }
      std::sort(uyeler.begin(), uyeler.end(),
                [](const auto *a, const auto *b) { return a->first < b->first; });
      cikti_ += '{';
      bool ilk = true;
      for (const auto *uye : uyeler) {
        if (!ilk) cikti_ += ',';
        ilk = false;
        anahtarYaz(uye->first);
        cikti_ += ':';
        if (!yaz(uye->second)) return false;
      }
      cikti_ += '}';
      return true;
    }
    if (v.is_array()) {
      cikti_ += '[';
      bool ilk = true;
      for (const Json &e : v) {
        if (!ilk) cikti_ += ',';
        ilk = false;
        if (!yaz(e)) return false;
      }
      cikti_ += ']';
      return true;
    }
    yazici_.dump(v, false, false, 0);
    return true;
  }

 private:
  // A valid UTF-8 key with the serializer's escapes (ensure_ascii off).
  void anahtarYaz(const std::string &k) {
    static const char onaltilik[] = "0123456789abcdef";
    cikti_ += '"';
    for (const char c : k) {
      switch (c) {
        case '"':
          cikti_ += "\\\"";
          break;
        case '\\':
          cikti_ += "\\\\";
          break;
        case '\b':
          cikti_ += "\\b";
          break;
        case '\f':
          cikti_ += "\\f";
          break;
        case '\n':
          cikti_ += "\\n";
          break;
        case '\r':
          cikti_ += "\\r";
          break;
        case '\t':
          cikti_ += "\\t";
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            cikti_ += "\\u00";
            cikti_ += onaltilik[(c >> 4) & 0xF];
            cikti_ += onaltilik[c & 0xF];
          } else {
            cikti_ += c;
          }
      }
    }
    cikti_ += '"';
  }

  std::string &cikti_;
  nlohmann::detail::serializer<Json> yazici_;
};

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
  genelYazim();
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
    bildir(QStringLiteral("agac_dugumleri"),
           o == once.end() ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), satir(yol, &veri),
           o == once.end() ? Json() : satir(yol, nullptr));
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
  std::string kanonik;
  if (!KanonikYazici(kanonik).yaz(veri)) {
    // A key that is not valid UTF-8: let the library's own round trip decide
    // its replaced form and order.
    kanonik = nlohmann::json::parse(veri.dump(-1, ' ', false, Json::error_handler_t::replace)).dump();
  }
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArrayView(kanonik.data(), static_cast<qsizetype>(kanonik.size())),
                               QCryptographicHash::Sha1)
          .toHex());
}

Json ArkaUc::yoldanOkuOzetli(const Json &arguman) {
  // The node is read in place: a large node is copied only into an answer that carries it.
  static const Json yok;
  const Json *dugum = dugumBul(agac_, temizYol(json::metin(arguman["yol"])));
  if (!dugum) dugum = &yok;
  Json veri;
  const Json sorgu = alan(arguman, "sorgu");
  const bool suzgecli = sorgu.is_object() && alan(sorgu, "alan").is_string();
  if (suzgecli) {
    const std::string ad = sorgu["alan"].get<std::string>();
    Json secilen = Json::object();
    if (dugum->is_object()) {
      for (auto it = dugum->begin(); it != dugum->end(); ++it) {
        if (!it.value().is_object() || !it.value().contains(ad)) continue;
        const Json &v = it.value()[ad];
        bool uyar;
        if (sorgu.contains("esit"))
          uyar = metinBicimi(v) == metinBicimi(sorgu["esit"]);
        else
          uyar = aralikta(v, alan(sorgu, "bas"), alan(sorgu, "son"));
        if (uyar) secilen[it.key()] = it.value();
      }
    }
    veri = secilen.empty() ? Json() : std::move(secilen);
  }
  const Json &okunan = suzgecli ? veri : *dugum;
  const QString o = ozet(okunan);
  Json cevap = Json::object();
  if (alan(arguman, "ozet").is_string() && json::metin(arguman["ozet"]) == o) {
    cevap["ayni"] = true;
    cevap["ozet"] = json::ss(o);
    return cevap;
  }
  cevap["ayni"] = false;
  cevap["ozet"] = json::ss(o);
  cevap["veri"] = suzgecli ? std::move(veri) : *dugum;
  return cevap;
}

Json ArkaUc::yolDinleme(const Json &arguman) const {
  const QStringList p = parcalar(temizYol(json::metin(arguman["yol"])));
  Json cevap = Json::object();
  cevap["sutun"] = "firma";
  if (p.isEmpty() ||
      ((p[0] == QLatin1String("firmalar") || p[0] == QLatin1String("araciKurumlar")) && p.size() < 2))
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
      const Json kuryeler =
          agacOku(QStringLiteral("%1/%2/%3").arg(QLatin1String(kok), sahip, QLatin1String(dal)));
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

void ArkaUc::yoldaGecikmeleri() {
  const Json esik = alan(ayarlar_, "yolda_gecikme_dk");
  if (!esik.is_number() || esik.get<double>() < 0) return;
  const qint64 esikMs = static_cast<qint64>(esik.get<double>() * 60000);
  const qint64 simdiMs =
      QDateTime::currentMSecsSinceEpoch() + (simdi() - QDateTime::currentSecsSinceEpoch()) * 1000;
  static const std::string onek = "yolda-";
  // Read in place: this runs after every request, and the tree is large.
  static const Json bos = Json::object();
  const auto cocuk = [](const Json &d, const std::string &ad) -> const Json & {
    if (!d.is_object()) return bos;
    const auto it = d.find(ad);
    return it == d.end() ? bos : *it;
  };
  const Json &firmalar = cocuk(agac_, "firmalar");
  const Json &eskiler = cocuk(agac_, "aktifGecikmeler");
  // Every business that has live deliveries or notices of this watch.
  std::set<std::string> kodlar;
  if (firmalar.is_object())
    for (auto it = firmalar.begin(); it != firmalar.end(); ++it)
      if (cocuk(it.value(), "canliTeslimatlar").is_object() && !cocuk(it.value(), "canliTeslimatlar").empty())
        kodlar.insert(it.key());
  if (eskiler.is_object())
    for (auto it = eskiler.begin(); it != eskiler.end(); ++it) kodlar.insert(it.key());
  Json adimlar = Json::array();
  for (const std::string &kod : kodlar) {
    const Json &eski = cocuk(eskiler, kod);
    // The notices the backend raised otherwise stay as they are.
    Json yeni = Json::object();
    if (eski.is_object())
      for (auto it = eski.begin(); it != eski.end(); ++it)
        if (it.key().rfind(onek, 0) != 0) yeni[it.key()] = it.value();
    const Json &canlilar = cocuk(cocuk(firmalar, kod), "canliTeslimatlar");
    if (canlilar.is_object()) {
      for (auto it = canlilar.begin(); it != canlilar.end(); ++it) {
        const Json &c = it.value();
        if (!c.is_object() || alan(c, "yolaCikti") != true || alan(c, "teslimEdildi") == true ||
            alan(c, "iptalEdildi") == true)
          continue;
        const QString durum = json::metin(alan(c, "durum"));
        if (durum == QLatin1String("teslimEdildi") || durum == QLatin1String("geriAlindi")) continue;
        // On its way since it left, else since it was picked up.
        Json bas;
        for (const char *a : {"yolaCikisZamani", "alinmaZamani"})
          if (alan(c, a).is_number()) {
            bas = alan(c, a);
            break;
          }
        if (bas.is_null()) continue;
        const qint64 gecen = simdiMs - static_cast<qint64>(bas.get<double>());
        if (gecen < esikMs) continue;
        QString no = json::metin(alan(c, "adisyonNo"));
        if (no.isEmpty()) no = QStringLiteral("yok");
        Json g = Json::object();
        g["metin"] = json::ss(QStringLiteral("Adisyon %1: kurye %2 dk'dır yolda").arg(no).arg(gecen / 60000));
        g["zaman"] = bas;
        yeni[onek + it.key()] = g;
      }
    }
    if (jsonEsit(yeni, eski.is_object() ? eski : bos)) continue;
    Json adim = Json::object();
    adim["aktifGecikmeler/" + kod] = yeni.empty() ? Json() : yeni;
    adimlar.push_back(adim);
  }
  if (!adimlar.empty()) agacAdimlari(adimlar);
}
