// Reads of a courier's work history and of the earnings the backend computes.
#include <QDateTime>
#include <QRegularExpression>
#include <stdexcept>

#include "veri/havuz.h"
#include "veri/mesai_islem.h"
#include "veri/ozetli.h"
#include "zemvar/agac.h"

namespace {

// An ISO-8601 instant with a zone, in epoch ms.
std::optional<qint64> anOku(const Json &d) {
  // Tries ISO with milliseconds, then plain ISO, then a repaired copy of the text. A value that is
  // no text or fits none of these gives nothing, so callers decide whether a missing time matters.
  if (!d.is_string()) return std::nullopt;
  const QString s = json::qs(d.get<std::string>());
  QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
  if (!t.isValid()) t = QDateTime::fromString(s, Qt::ISODate);
  if (!t.isValid()) {
    // PostgreSQL writes "2025-03-05 10:00:00+00" (blank, short offset).
    QString n = s;
    // Position 10 is the character right after "yyyy-MM-dd", where ISO wants a "T".
    if (n.size() > 10 && n[10] == u' ') n[10] = u'T';
    // Anchored at the end, so "+00" becomes "+00:00" while an offset already written "+03:00" is
    // not matched.
    static const QRegularExpression kisa(QStringLiteral("([+-]\\d\\d)$"));
    n.replace(kisa, QStringLiteral("\\1:00"));
    t = QDateTime::fromString(n, Qt::ISODateWithMs);
  }
  if (!t.isValid()) return std::nullopt;
  return t.toMSecsSinceEpoch();
}

// Null is refused too, as it is no object; `ad` opens the error text, so the message tells which
// read failed.
Json nesneCevabi(const Json &cevap, const char *ad) {
  if (!cevap.is_object()) throw std::runtime_error(std::string(ad) + " beklenmeyen bir cevap verdi.");
  return cevap;
}

// The parameters shared by both earnings calls; hakedisAraligi adds its range to them.
Json kisiParam(const QString &f, const QString &t, const QString &tur) {
  Json p = Json::object();
  p["f"] = json::ss(f);
  p["t"] = json::ss(t);
  p["sifat"] = json::ss(tur);
  return p;
}

// The page readers keep their arguments by value: they outlive the call that made them.
QCoro::Task<Json> paketSayfasi(QString firmaKodu, QString tel, int ilk, int son) {
  // These columns are the ones _paketler reads, so a new field has to be added in both places.
  co_return co_await Agac::tablo(QStringLiteral("paket_gecmisi"))
      .sec(QStringLiteral("durum,tutar,alinma_zamani,teslim_zamani,kurye_turu"))
      .esit(QStringLiteral("firma_kod"), json::ss(firmaKodu))
      .esit(QStringLiteral("kurye_tel"), json::ss(tel))
      .aralik(ilk, son)
      .getir();
}

// The "name:veri->key" entries lift a key out of the JSON column `veri` under the flat name that
// _mesailer reads. Rows with an empty start are left out in the query, because one such row would
// make _mesailer throw and lose the whole history.
QCoro::Task<Json> mesaiSayfasi(QString firmaKodu, QString tel, QString tur, int ilk, int son) {
  co_return co_await Agac::tablo(QStringLiteral("mesai_oturumlari"))
      .sec(QStringLiteral("baslangic,bitis,son_gorulme,manuel,molalar,mesai_disi:veri->mesaiDisi,"
                          "uzatma:veri->uzatma,planli_bitis:veri->planliBitis"))
      .esit(QStringLiteral("sahip_turu"), "firma")
      .esit(QStringLiteral("sahip_kod"), json::ss(firmaKodu))
      .esit(QStringLiteral("kurye_tel"), json::ss(tel))
      .esit(QStringLiteral("tur"), json::ss(tur))
      .bosDegil(QStringLiteral("baslangic"))
      .sirala(QStringLiteral("baslangic"), false, false)
      .aralik(ilk, son)
      .getir();
}

}  // namespace

// Reads page after page, both bounds included: 0 to 999, then 1000 to 1999. With 2500 rows the
// third page brings 500 and ends the loop; with exactly 2000 a third, empty page is needed to see
// the end.
QCoro::Task<Json> Mesai::hepsi(SayfaOkuyucu okuyucu) {
  Json hepsi = Json::array();
  for (int ilk = 0;; ilk += 1000) {
    const Json sayfa = co_await okuyucu(ilk, ilk + 999);
    if (!sayfa.is_array()) break;
    for (const auto &s : sayfa) hepsi.push_back(s);
    if (sayfa.size() < 1000) break;
  }
  co_return hepsi;
}

QList<GecmisPaketi> Mesai::_paketler(const Json &satirlar) {
  QList<GecmisPaketi> liste;
  if (!satirlar.is_array()) return liste;
  for (const auto &s : satirlar) {
    if (!s.is_object()) continue;
    // The delivery time places a package in the history, with the pick-up time standing in when it
    // is missing or unreadable. A row with neither is dropped, as it could not be put on any day.
    auto zaman = anOku(json::uye(s, "teslim_zamani"));
    if (!zaman) zaman = anOku(json::uye(s, "alinma_zamani"));
    if (!zaman) continue;
    GecmisPaketi p;
    p.zaman = *zaman;
    p.tutar = havuz::sayi(s, "tutar");
    // Text is taken as it is and null gives a null string; any other value is kept as its JSON
    // text, so a number 3 becomes "3".
    const Json &durum = json::uye(s, "durum");
    p.durum = durum.is_string() ? json::qs(durum.get<std::string>())
              : durum.is_null() ? QString()
                                : json::qs(durum.dump());
    const QString tur = havuz::str(s, "kurye_turu");
    // Any other courier kind leaves the field at its default instead of passing an unknown word
    // on.
    if (tur == QLatin1String("ana") || tur == QLatin1String("yan")) p.kuryeTuru = tur;
    liste.append(p);
  }
  return liste;
}

// The present time comes in as an argument, so every open shift of one call is judged against the
// same moment.
QList<MesaiOturumu> Mesai::_mesailer(const Json &satirlar, qint64 simdi) {
  QList<MesaiOturumu> liste;
  if (!satirlar.is_array()) return liste;
  for (const auto &s : satirlar) {
    if (!s.is_object()) continue;
    const auto bas = anOku(json::uye(s, "baslangic"));
    // Unlike a row that is no object, an unreadable start fails the whole read: skipping it would
    // quietly shorten the courier's work time.
    if (!bas) throw std::runtime_error("Mesai kaydının başlangıcı okunamadı.");
    MesaiOturumu o;
    o.baslangic = *bas;
    o.bitis = anOku(json::uye(s, "bitis"));
    if (!o.bitis) {
      // A shift whose app went silent long ago ended when it was last seen.
      const auto son = anOku(json::uye(s, "son_gorulme"));
      // 900000 ms is 15 minutes. A shift last seen at 12:00 is still open at 12:10, but at 12:20
      // it counts as ended at 12:00. A last sighting before the start is ignored, as it would give
      // a negative length.
      if (son && *son >= *bas && simdi - *son > 900000) o.bitis = son;
    }
    // Either flag is enough to mark the shift as outside the planned hours.
    o.mesaiDisi = havuz::mantik(s, "mesai_disi") || havuz::mantik(s, "uzatma");
    const Json &plan = json::uye(s, "planli_bitis");
    // The planned end and the break times are stored as numbers, not as ISO text, so they do not
    // go through anOku.
    if (plan.is_number()) o.planliBitis = havuz::tamSayi(plan);
    const Json &molalar = json::uye(s, "molalar");
    if (molalar.is_array()) {
      for (const auto &m : molalar) {
        const Json &mb = json::uye(m, "baslangic");
        if (!m.is_object() || !mb.is_number()) continue;
        MesaiMolasi mola;
        mola.baslangic = havuz::tamSayi(mb);
        const Json &mbit = json::uye(m, "bitis");
        // A break without a numeric end is still kept, with its end left at the default.
        if (mbit.is_number()) mola.bitis = havuz::tamSayi(mbit);
        o.molalar.append(mola);
      }
    }
    liste.append(o);
  }
  return liste;
}

// Reads the packages to the end, then the shifts; a failure in either reaches the caller and no
// half history is returned. `tur` narrows the shifts only: packages of every courier kind come
// back, each with its own kuryeTuru.
QCoro::Task<KuryeGecmisi> Mesai::kuryeGecmisi(QString firmaKodu, QString tel, QString tur) {
  // The readers are locals: a temporary inside an awaited call's arguments
  // is destroyed twice by this compiler (GCC 12).
  const SayfaOkuyucu paketOkuyucu = [firmaKodu, tel](int ilk, int son) {
    return paketSayfasi(firmaKodu, tel, ilk, son);
  };
  const Json paketler = co_await hepsi(paketOkuyucu);
  const SayfaOkuyucu mesaiOkuyucu = [firmaKodu, tel, tur](int ilk, int son) {
    return mesaiSayfasi(firmaKodu, tel, tur, ilk, son);
  };
  const Json mesailer = co_await hepsi(mesaiOkuyucu);
  KuryeGecmisi g;
  g.paketler = _paketler(paketler);
  // The clock is read after both reads have finished, so the 15 minute rule works with the time of
  // the result.
  g.mesailer = _mesailer(mesailer, Paketler::simdiMs());
  co_return g;
}

QCoro::Task<Json> Mesai::hakedisOzeti(QString firmaKodu, QString tel, QString tur) {
  const Json c = co_await Agac::rpc(QStringLiteral("hakedis_ozeti"), kisiParam(firmaKodu, tel, tur));
  co_return nesneCevabi(c, "Hakediş özeti");
}

QCoro::Task<Json> Mesai::hakedisAraligi(QString firmaKodu, QString tel, QString tur, qint64 basMs,
                                        qint64 bitMs) {
  Json p = kisiParam(firmaKodu, tel, tur);
  p["bas"] = basMs;
  // The end's key is "bit_ms", not a twin of "bas"; both values go out as numbers.
  p["bit_ms"] = bitMs;
  const Json c = co_await Agac::rpc(QStringLiteral("hakedis_araligi"), p);
  co_return nesneCevabi(c, "Hakediş aralığı");
}

// `esnaf` picks between two separate nodes, and a missing one does not fall back to the other.
QCoro::Task<std::optional<Json>> Mesai::hakedisDuzeni(QString firmaKodu, bool esnaf) {
  const Json d =
      co_await Agac::oku(QStringLiteral("firmalar/") + firmaKodu + u'/' +
                         (esnaf ? QStringLiteral("hakedisDuzeniEsnaf") : QStringLiteral("hakedisDuzeni")));
  // Any text passes as the kind here; whether it is a known one is decided by
  // hakedis_duzeni::duzen.
  if (!d.is_object() || !json::uye(d, "tur").is_string()) co_return std::nullopt;
  co_return d;
}

QCoro::Task<QList<Json>> Mesai::kuryePerformanslari(QString firmaKodu) {
  Json p = Json::object();
  p["sahip"] = "firma";
  p["kod"] = json::ss(firmaKodu);
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_performanslari"), p);
  // No answer is no couriers; any other answer that is no list is a failed read.
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("Beklenmeyen cevap.");
  co_return _nesneler(c);
}

// Passes the answer straight on, without the shape check kuryePerformanslari makes first.
QCoro::Task<QList<Json>> Mesai::eskiKuryeler(QString firmaKodu) {
  Json p = Json::object();
  p["f"] = json::ss(firmaKodu);
  const Json c = co_await Agac::rpc(QStringLiteral("eski_kuryeler"), p);
  co_return _nesneler(c);
}

QCoro::Task<std::optional<QString>> Mesai::kuryeGorseli(QString tel, QString ad) {
  Json p = Json::object();
  p["tel"] = json::ss(tel);
  p["ad"] = json::ss(ad);
  const Json c = co_await Agac::rpc(QStringLiteral("kurye_gorseli"), p);
  // An answer that is no text counts as no picture, not as a failure.
  if (!c.is_string()) co_return std::nullopt;
  co_return json::qs(c.get<std::string>());
}

QCoro::Task<std::optional<Json>> Mesai::kuryeProfiliOzetli(QString tel) {
  co_return co_await Ozetli::oku(QStringLiteral("kurye_profili"), tel);
}

QCoro::Task<std::optional<Json>> Mesai::kuryeProfiliOnbellek(QString tel) {
  co_return co_await Ozetli::onbellek(QStringLiteral("kurye_profili"), tel);
}
