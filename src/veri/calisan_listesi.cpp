/*
 * Reads a business's staff list, shares it between screens and saves changed employees. An answer
 * becomes typed records that each carry their raw item, so that a save can lay the form's changes
 * over the item as it came. Callers either ask anew or join a shared read, held in one table by
 * business code for a limited time. A save drops its business's entry from that table before and
 * after the write. The table has no lock, so its users have to stay on one thread.
 */
#include "veri/calisan_listesi.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QObject>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "veri/paketler_islem.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace calisan_listesi {

namespace {

// An employee's number: a whole number only. A fraction is no number of
// anyone (cut down it would name another employee).
std::optional<qint64> calisanNumarasi(const Json &d) {
  // 12.5 stops here, while 12.0 goes on to the conversion.
  if (d.is_number_float() && d.get<double>() != std::trunc(d.get<double>())) return std::nullopt;
  return json::tamSayiMi(d);
}

// A count of minutes as the rows show it.
QString dakikaMetni(const Json &d) { return deger::adetMetni(d).value_or(QStringLiteral("—")); }

QMap<QString, GunSaatleri> programOku(const Json &program) {
  QMap<QString, GunSaatleri> p;
  if (!program.is_object()) return p;
  for (auto it = program.begin(); it != program.end(); ++it)
    if (it.value().is_object())
      p.insert(QString::fromStdString(it.key()), GunSaatleri{deger::metinHali(json::uye(it.value(), "bas")),
                                                             deger::metinHali(json::uye(it.value(), "bit"))});
  return p;
}

Json programYaz(const QMap<QString, GunSaatleri> &program) {
  Json p = Json::object();
  for (auto it = program.begin(); it != program.end(); ++it)
    p[json::ss(it.key())] = Json{{"bas", json::ss(it->bas)}, {"bit", json::ss(it->bit)}};
  return p;
}

}  // namespace

Calisan calisan(const Json &k) {
  Calisan r;
  r.id = calisanNumarasi(json::uye(k, "id"));
  r.no = deger::metinHali(json::uye(k, "no"));
  r.adSoyad = deger::yazi(k, "adSoyad");
  r.telefon = deger::yazi(k, "telefon");
  r.telefonMetni = deger::metinHali(json::uye(k, "telefon"));
  r.tc = deger::yazi(k, "tc");
  r.tur = deger::yazi(k, "tur");
  r.turMetni = deger::metinHali(json::uye(k, "tur"));
  const Json &ucret = json::uye(k, "ucret");
  r.ucretMetni = ucret.is_number() ? deger::metinHali(ucret) : QStringLiteral("0");
  r.saatlik = deger::yazi(k, "ucretTuru") == QLatin1String("saatlik");
  r.calisma = deger::yazi(k, "calisma");
  r.sigortaBaslangic = deger::yazi(k, "sigortaBaslangic");
  r.iseBaslamaYazisi = deger::yazi(k, "iseBaslama");
  if (!json::uye(k, "iseBaslama").is_null()) r.iseBaslama = deger::metinHali(json::uye(k, "iseBaslama"));
  r.notlar = deger::yazi(k, "notlar");
  if (!json::uye(k, "ayrilma").is_null()) r.ayrilma = deger::metinHali(json::uye(k, "ayrilma"));
  // An `ayrilma` of "" fills the optional above but leaves this false, so the two do not stand in
  // for each other.
  r.ayrilmaYazili = !deger::yazi(k, "ayrilma").isEmpty();
  if (const Json &b = json::uye(k, "bugun"); !b.is_null())
    r.bugun = BugunPlani{deger::metinHali(json::uye(b, "bas")), deger::metinHali(json::uye(b, "bit"))};
  if (const Json &m = json::uye(k, "mesai"); !m.is_null()) {
    AcikMesai a;
    a.baslangic = json::gercek(json::uye(m, "baslangic"));
    a.dk = json::gercek(json::uye(m, "dk"));
    a.gecDk = json::gercek(json::uye(m, "gecDk"));
    // The number alone cannot tell zero minutes from a missing value, since both read as 0; the
    // text shows "—" for the missing one.
    a.gecDkMetni = dakikaMetni(json::uye(m, "gecDk"));
    a.ekDk = json::gercek(json::uye(m, "ekDk"));
    a.ekDkMetni = dakikaMetni(json::uye(m, "ekDk"));
    r.mesai = a;
  }
  r.program = programOku(json::uye(k, "program"));
  // An item that is no map becomes an empty one, so `kayit` is an object on each record made here.
  r.kayit = k.is_object() ? k : Json::object();
  return r;
}

Calisan yeniCalisan(const QString &tur) {
  // Goes through the same reader as a received item, so both follow the same defaults. There is no
  // "id", and `calisanKaydi` adds none.
  return calisan(Json{{"adSoyad", ""},
                      {"telefon", ""},
                      {"tc", ""},
                      {"tur", json::ss(tur)},
                      {"ucretTuru", "aylik"},
                      {"ucret", 0},
                      {"program", Json::object()},
                      {"notlar", ""}});
}

std::optional<CalisanListesi> calisanListesi(const Json &c) {
  if (!c.is_object() || !json::uye(c, "calisanlar").is_array()) return std::nullopt;
  CalisanListesi r;
  for (const Json &t : json::liste(json::uye(c, "turler"))) r.turler << deger::metinHali(t);
  // With the items {"id": 4}, 7 and {"id": 2.5}, the list gets one employee and `okunamayan` is 1:
  // the bare 7 is skipped uncounted.
  for (const Json &k : json::liste(json::uye(c, "calisanlar"))) {
    if (!k.is_object()) continue;
    Calisan e = calisan(k);
    if (!e.id) {
      ++r.okunamayan;
      continue;
    }
    r.calisanlar << std::move(e);
  }
  return r;
}

Json calisanKaydi(const Calisan &eski, const CalisanDuzeni &d) {
  // Starting from the stored item keeps the keys the form does not know, "id" among them. A
  // default-made `Calisan` holds a null `kayit`, hence the check.
  Json k = eski.kayit.is_object() ? eski.kayit : Json::object();
  k["adSoyad"] = json::ss(d.adSoyad);
  k["telefon"] = json::ss(d.telefon);
  k["tc"] = json::ss(d.tc);
  k["tur"] = json::ss(d.tur);
  k["ucretTuru"] = d.saatlik ? "saatlik" : "aylik";
  k["ucret"] = d.ucret;
  // Replaced whole: a day missing from the form's program leaves the record, and each day is
  // written with "bas" and "bit" alone.
  k["program"] = programYaz(d.program);
  k["notlar"] = json::ss(d.notlar);
  if (!d.calisma.isEmpty())
    k["calisma"] = json::ss(d.calisma);
  else
    k.erase("calisma");
  // Unlike `calisma`, an empty date changes nothing: a stored date can be replaced here but not
  // cleared.
  if (!d.sigortaBaslangic.isEmpty()) k["sigortaBaslangic"] = json::ss(d.sigortaBaslangic);
  if (!d.iseBaslama.isEmpty()) k["iseBaslama"] = json::ss(d.iseBaslama);
  return k;
}

namespace {

constexpr qint64 kListeOmru = 60000;  // how long a kept answer serves

// One read that several screens share: those who ask while it runs wait for
// its end, those who ask later take its answer while it is young enough.
class OrtakOkuma : public QObject {
  Q_OBJECT
 public:
  // The signal is not remembered, so this flag tells a late asker not to wait for it.
  bool bitti = false;
  Json veri;
  qint64 zaman = 0;  // when it was asked (epoch ms)
 Q_SIGNALS:
  void tamamlandi();
};

QHash<QString, std::shared_ptr<OrtakOkuma>> &listeOkumalari() {
  static QHash<QString, std::shared_ptr<OrtakOkuma>> o;
  return o;
}

// Holding the pointer by value keeps the read alive after `unut` has removed it from the table.
// Everything is caught because `onbellekli` does not await this task: an escaping exception would
// skip the signal and leave the waiters hanging.
QCoro::Task<> ortakOkumayiYap(std::shared_ptr<OrtakOkuma> o, QString kod) {
  try {
    o->veri = co_await oku(std::move(kod));
  } catch (...) {
    // A failed read counts as no answer for as long as an answer would.
    o->veri = nullptr;
  }
  // Set before the signal, since waiters may resume inside the emit and must find the read
  // finished.
  o->bitti = true;
  Q_EMIT o->tamamlandi();
}

}  // namespace

QCoro::Task<Json> oku(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  co_return co_await Agac::rpc(QStringLiteral("calisanlarim"), arg);
}

QCoro::Task<CalisanListesi> liste(QString kod) {
  const Json c = co_await oku(std::move(kod));
  std::optional<CalisanListesi> l = calisanListesi(c);
  if (!l) throw std::runtime_error(kOkunamadi);
  co_return std::move(*l);
}

QCoro::Task<Json> onbellekli(QString kod) {
  std::shared_ptr<OrtakOkuma> o = listeOkumalari().value(kod);
  // The age counts from the asking, not the answer: a read that took 20 s serves for 40 s more.
  // One still pending after 60 s is replaced too, and its waiters keep the old one.
  if (!o || Paketler::simdiMs() - o->zaman >= kListeOmru) {
    o = std::make_shared<OrtakOkuma>();
    o->zaman = Paketler::simdiMs();
    // Stored before the read starts, so that whoever asks during it finds this entry.
    listeOkumalari().insert(kod, o);
    ortakOkumayiYap(o, kod);
  }
  // A read that ended without suspending has already emitted, so waiting for the signal would
  // never end. The local `o` keeps the object alive during the wait.
  if (!o->bitti) co_await qCoro(o.get(), &OrtakOkuma::tamamlandi);
  co_return o->veri;
}

// Does not stop a running read: those waiting still get its answer, and the next asker starts
// another.
void unut(const QString &kod) { listeOkumalari().remove(kod); }

void _hepsiniUnut() { listeOkumalari().clear(); }

QCoro::Task<Json> kaydet(QString kod, Json calisan) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["c"] = std::move(calisan);
  // Keeps screens that ask during the write from getting the answer kept before it.
  unut(kod);
  try {
    Json c = co_await Agac::rpc(QStringLiteral("calisan_kaydet"), std::move(a));
    // Needed again: a read begun while the write was under way may hold the list as it was before
    // the change.
    unut(kod);
    co_return c;
  } catch (...) {
    unut(kod);
    throw;
  }
}

}  // namespace calisan_listesi

#include "calisan_listesi.moc"
