// The staff cards' records: the join requests (people who asked to work for
// the business) and the staff positions (the places the business needs, each
// filled by one employee or courier). The cards (src/ortak/ekip/kadro) show
// these and never read an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace calisan_kadrosu {

// ---------------------------------------------------------------- join requests

struct KatilimIstegi {
  Json id;                         // sent back as received
  std::optional<QString> ad;       // when not blank
  std::optional<QString> no;       // his person number's text, when given
  std::optional<QString> telefon;  // when not blank
  qint64 zaman = 0;                // epoch ms, 0 when no whole number
};

// "calisan_katilim_talepleri" {"f"}: the map items of the list in order; an
// answer that is no list is an empty one. A failure throws.
QCoro::Task<QList<KatilimIstegi>> katilimIstekleri(QString kod);
// "calisan_katilim_karar" {"f", "id", "kabul"}: the requests left, read as
// above. A refusal throws.
QCoro::Task<QList<KatilimIstegi>> katilimKarari(QString kod, Json id, bool kabul);

// ---------------------------------------------------------------- positions

struct KadroYeri {
  qint64 id = 0;  // 0 when no whole number
  QString ad;
  std::optional<QString> kim;  // who fills it; none while it is empty
  bool teklif = false;         // "durum" "teklif": the offer waits for his answer
  bool sigortali = false;
  Json calisan, kurye;  // the employee's id and the courier's phone, as received
};
// A person who may fill a position.
struct KadroKisisi {
  bool calisan = false;        // "tur" "calisan"; else a courier
  QString ad;                  // the text of a text or number
  QString adHali;              // the same, as an unsaved choice names him
  std::optional<QString> yer;  // the position he fills, when he fills one
  std::optional<qint64> calisanId;
  QString tel;
  Json id, telHam;  // as received, to know whose a position is
};
struct KadroListesi {
  QList<KadroYeri> yerler;
  QList<KadroKisisi> kisiler;
};
// Whether the position is that person's.
bool sahibi(const KadroYeri &yer, const KadroKisisi &kisi);

// "kadro_listesi" {"f"}: the positions (an answer that is no map throws
// "Görev yerleri okunamadı."); "kadro_ekle" {"f", "ad"}; "kadro_sil" {"f",
// "id"}; "kadro_ata" {"f", "id", "calisan", "kurye"} (both null vacate it):
// the positions after the call, nothing when the answer is no map. A failure
// throws.
QCoro::Task<std::optional<KadroListesi>> kadroListesi(QString kod);
QCoro::Task<std::optional<KadroListesi>> kadroEkle(QString kod, QString ad);
QCoro::Task<std::optional<KadroListesi>> kadroSil(QString kod, qint64 id);
QCoro::Task<std::optional<KadroListesi>> kadroAta(QString kod, qint64 id, std::optional<qint64> calisan,
                                                  std::optional<QString> kurye);

}  // namespace calisan_kadrosu
