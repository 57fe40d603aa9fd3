#include "veri/kurye.h"

#include <algorithm>
#include <cmath>

#include "zemvar/agac.h"

namespace {

bool rakamlardan(const QString &s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

std::optional<qint64> tamsa(const Json &d) {
  if (!d.is_number()) return std::nullopt;
  return havuz::tamSayi(d);
}

const Json &uye(const Json &m, const char *ad) {
  static const Json yok;
  if (!m.is_object()) return yok;
  auto it = m.find(ad);
  return it == m.end() ? yok : *it;
}

bool mesaideMi(const Json &v, const QString &tur, qint64 simdi) {
  if (tur == QLatin1String("yan")) {
    const Json &acik = uye(v, "mesaideMi");
    if (acik.is_boolean()) return acik.get<bool>();
    const Json &zaman = uye(uye(v, "konum"), "zaman");
    if (!zaman.is_number()) return false;
    return static_cast<double>(simdi) - zaman.get<double>() < 600000.0;
  }
  const Json &gecmis = uye(v, "mesaiGecmisi");
  if (!gecmis.is_object() || gecmis.empty()) return false;
  // The last entry by key: push keys grow with time.
  QString sonAnahtar;
  const Json *son = nullptr;
  for (auto it = gecmis.begin(); it != gecmis.end(); ++it) {
    const QString k = json::qs(it.key());
    if (!son || k > sonAnahtar) {
      sonAnahtar = k;
      son = &it.value();
    }
  }
  // A "bitis" holding null still means the shift was ended.
  return son->is_object() && !son->contains("bitis");
}

class KuryeAkisi : public PaketAkisi<QList<Kurye>> {
 public:
  explicit KuryeAkisi(QString kod) : kod_(std::move(kod)) {}
  void dinle(VeriIsleyici veri, HataIsleyici) override {
    if (basladi_ || kapali_) return;
    basladi_ = true;
    veri_ = std::move(veri);
    ana_ = Agac::dinle(QStringLiteral("firmalar/") + kod_ + QStringLiteral("/kuryeler"));
    yan_ = Agac::dinle(QStringLiteral("firmalar/") + kod_ + QStringLiteral("/yanKuryeler"));
    // Errors of either path are ignored: the last list stays on screen.
    ana_->dinle([this](const Json &d) {
      anaListe_ = Kuryeler::_oku(d, QStringLiteral("ana"));
      yay();
    }, [](std::exception_ptr) {});
    yan_->dinle([this](const Json &d) {
      yanListe_ = Kuryeler::_oku(d, QStringLiteral("yan"));
      yay();
    }, [](std::exception_ptr) {});
  }
  void iptal() override {
    kapali_ = true;
    ana_.reset();
    yan_.reset();
    veri_ = {};
  }

 private:
  void yay() {
    if (kapali_ || !veri_) return;
    QList<Kurye> hepsi = anaListe_;
    hepsi.append(yanListe_);
    Kuryeler::_sirala(hepsi);
    auto v = veri_;
    v(hepsi);
  }
  QString kod_;
  bool basladi_ = false, kapali_ = false;
  VeriIsleyici veri_;
  std::unique_ptr<AgacAkisi> ana_, yan_;
  QList<Kurye> anaListe_, yanListe_;
};

}  // namespace

QString Kurye::adSoyad() const {
  const QString ad = havuz::str(ham(), "adSoyad");
  return ad.isEmpty() ? tel : ad;
}

std::optional<qint64> Kurye::durumZamani() const { return tamsa(uye(ham(), "durumZamani")); }

std::optional<Json> Kurye::puan() const {
  const Json &p = uye(ham(), "puan");
  if (!p.is_number()) return std::nullopt;
  return p;
}

std::optional<Konum> Kurye::konum() const {
  const Json &k = uye(ham(), "konum");
  const Json &lat = uye(k, "lat"), &lng = uye(k, "lng");
  if (!lat.is_number() || !lng.is_number()) return std::nullopt;
  return Konum{lat.get<double>(), lng.get<double>()};
}

std::optional<Json> Kurye::gecici() const {
  const Json &g = uye(uye(ham(), "mesaiProgrami"), "gecici");
  if (!g.is_object()) return std::nullopt;
  return g;
}

std::optional<qint64> Kurye::tahminDonus() const { return tamsa(uye(uye(ham(), "tahmin"), "donus")); }

QMap<QString, qint64> Kurye::tahminTeslim() const {
  QMap<QString, qint64> m;
  const Json &t = uye(uye(ham(), "tahmin"), "teslim");
  if (!t.is_object()) return m;
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it.value().is_number()) m.insert(json::qs(it.key()), havuz::tamSayi(it.value()));
  return m;
}

QList<QPair<double, double>> Kurye::tahminYol() const {
  QList<QPair<double, double>> noktalar;
  const Json &yol = uye(uye(ham(), "tahmin"), "yol");
  std::vector<const Json *> ogeler;
  if (yol.is_array()) {
    for (const auto &o : yol) ogeler.push_back(&o);
  } else if (yol.is_object()) {
    // Keys are list positions; keys that are no whole numbers are dropped.
    std::vector<std::pair<qint64, const Json *>> sirali;
    for (auto it = yol.begin(); it != yol.end(); ++it) {
      bool tamam = false;
      const qint64 n = json::qs(it.key()).toLongLong(&tamam, 10);
      if (tamam) sirali.emplace_back(n, &it.value());
    }
    std::stable_sort(sirali.begin(), sirali.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[n, o] : sirali) ogeler.push_back(o);
  }
  for (const Json *o : ogeler) {
    if (o->is_array()) {
      if (o->size() >= 2 && (*o)[0].is_number() && (*o)[1].is_number())
        noktalar.append({(*o)[0].get<double>(), (*o)[1].get<double>()});
    } else if (o->is_object() && o->size() >= 2) {
      auto it = o->begin();
      const Json &a = it.value();
      const Json &b = (++it).value();
      // A point needs two numbers.
      if (a.is_number() && b.is_number()) noktalar.append({a.get<double>(), b.get<double>()});
    }
  }
  return noktalar;
}

QList<Kurye> Kuryeler::_oku(const Json &deger, const QString &tur) { return _oku(deger, tur, Paketler::simdiMs()); }

QList<Kurye> Kuryeler::_oku(const Json &deger, const QString &tur, qint64 simdi) {
  QList<Kurye> liste;
  if (!deger.is_object()) return liste;
  for (auto it = deger.begin(); it != deger.end(); ++it) {
    const QString tel = json::qs(it.key());
    if (!it.value().is_object() || !rakamlardan(tel)) continue;
    liste.append(Kurye(tel, tur, hamKayit(it.value()), mesaideMi(it.value(), tur, simdi)));
  }
  return liste;
}

void Kuryeler::_sirala(QList<Kurye> &liste) {
  std::stable_sort(liste.begin(), liste.end(), [](const Kurye &a, const Kurye &b) {
    return QString::compare(a.adSoyad().toLower(), b.adSoyad().toLower(), Qt::CaseSensitive) < 0;
  });
}

std::unique_ptr<PaketAkisi<QList<Kurye>>> Kuryeler::dinle(QString firmaKodu) {
  return std::make_unique<KuryeAkisi>(std::move(firmaKodu));
}
