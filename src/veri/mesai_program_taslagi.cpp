/*
 * Keeps program drafts as JSON text in the preferences store, one entry per kind root and
 * business. baslat must have run before oku or kuryeYaz, because reading gives nothing until the
 * store pointer is set. kuryeYaz reads all drafts of the key, changes one person and hands the
 * list to yaz, which compares texts, stores or removes the entry and then increments the counter.
 */
#include "veri/mesai_program_taslagi.h"

#include "platform/tercihler.h"
#include "zemvar/deger.h"

namespace {
// Points at the shared store, which is not owned here; null until baslat has run.
Tercihler *programTaslakDeposu = nullptr;

QString taslakMetni(const Json &d) { return deger::yaziDegeri(d).value_or(json::qs(d.dump())); }
}  // namespace

QCoro::Task<Tercihler *> ProgramTaslagi::baslat() {
  if (!programTaslakDeposu) programTaslakDeposu = &Tercihler::ortak();
  co_return programTaslakDeposu;
}

Tercihler *ProgramTaslagi::depo() { return programTaslakDeposu; }

GozlenenSayac &ProgramTaslagi::degisti() {
  static GozlenenSayac sayac;
  return sayac;
}

// Root "firmalar" and business "f1" give "programTaslagi:firmalar:f1".
QString ProgramTaslagi::_anahtar(const QString &kok, const QString &firmaKodu) {
  return QStringLiteral("programTaslagi:") + kok + u':' + firmaKodu;
}

Taslaklar ProgramTaslagi::oku(const QString &kok, const QString &firmaKodu) {
  Taslaklar sonuc;
  if (!programTaslakDeposu) return sonuc;
  const QString metin = programTaslakDeposu->metin(_anahtar(kok, firmaKodu), QStringLiteral("{}"));
  // Parsing is told not to throw: a broken text gives a discarded value, which is no object and so
  // reads as no drafts.
  const Json d = Json::parse(metin.toStdString(), nullptr, false);
  if (!d.is_object()) return {};
  for (auto k = d.begin(); k != d.end(); ++k) {
    // A person or a day that is no map makes the whole text unreadable.
    if (!k.value().is_object()) return {};
    TaslakGunleri gunler;
    for (auto g = k.value().begin(); g != k.value().end(); ++g) {
      if (!g.value().is_object()) return {};
      gunler.insert(json::qs(g.key()), {taslakMetni(json::uye(g.value(), "baslangic")),
                                        taslakMetni(json::uye(g.value(), "bitis"))});
    }
    sonuc.append({json::qs(k.key()), gunler});
  }
  return sonuc;
}

QString ProgramTaslagi::_metin(const Taslaklar &taslaklar) {
  Json d = Json::object();
  for (const auto &[kisi, gunler] : taslaklar) {
    Json k = Json::object();
    // Week order first, then any other key as it was read.
    QStringList sira;
    // The fixed day order makes equal drafts give equal text, which the comparison in yaz depends
    // on.
    for (const QString &ad : mesai::gunAdlari())
      if (gunler.contains(ad)) sira << ad;
    for (auto it = gunler.cbegin(); it != gunler.cend(); ++it)
      if (!sira.contains(it.key())) sira << it.key();
    for (const QString &ad : sira) {
      const mesai::GunSaati &g = gunler.value(ad);
      k[json::ss(ad)] = Json{{"baslangic", json::ss(g.baslangic)}, {"bitis", json::ss(g.bitis)}};
    }
    d[json::ss(kisi)] = k;
  }
  return json::qs(d.dump());
}

QCoro::Task<> ProgramTaslagi::yaz(QString kok, QString firmaKodu, Taslaklar taslaklar) {
  Tercihler *depo = co_await baslat();
  const QString anahtar = _anahtar(kok, firmaKodu);
  const QString yeni = _metin(taslaklar);
  // An empty list is written as "{}", the same as the default for a missing entry, so clearing a
  // key that holds nothing does not signal.
  if (depo->metin(anahtar, QStringLiteral("{}")) == yeni) co_return;
  if (taslaklar.isEmpty())
    depo->sil(anahtar);
  else
    depo->yaz(anahtar, json::ss(yeni));
  // Comes after the store has changed, so that those who read again on the signal get the new
  // text.
  degisti().artir();
}

QCoro::Task<> ProgramTaslagi::kuryeYaz(QString kok, QString firmaKodu, QString kisi,
                                       std::optional<TaslakGunleri> gunler) {
  Taslaklar t = oku(kok, firmaKodu);
  auto it = std::find_if(t.begin(), t.end(), [&](const auto &p) { return p.first == kisi; });
  if (!gunler) {
    // Removing a person without a draft leaves the list as it was, and yaz then finds nothing to
    // store.
    if (it != t.end()) t.erase(it);
  } else if (it != t.end()) {
    it->second = *gunler;
  } else {
    t.append({kisi, *gunler});
  }
  co_await yaz(kok, firmaKodu, std::move(t));
}

// A person whose draft has no days gives an empty map, which differs from having no draft.
std::optional<TaslakGunleri> taslakGunleri(const Taslaklar &taslaklar, const QString &kisi) {
  for (const auto &[k, g] : taslaklar)
    if (k == kisi) return g;
  return std::nullopt;
}
