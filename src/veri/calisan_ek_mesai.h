// A courier's second shift somewhere else than at his first firm, as
// records: the first firm of his assignment with his program there, the
// linked firms and the pools a courier firm may send the work to, and the
// sending itself. The second-shift window (src/ortak/ekip/ekip_ek_mesai)
// shows these; the calls are those of veri/mesai_programi_islem and
// veri/kurye_gorev_okuma.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "zemvar/mesai.h"

namespace calisan_ek_mesai {

// The firm named in the courier's assignment and his program there.
struct IlkFirma {
  QString ad;
  QString kod;
  std::optional<Json> program;  // day name to {"baslangic", "bitis"}
  // The days the courier works there: day name to start and end, both texts
  // and the start not "izin".
  QMap<QString, mesai::GunSaati> calisilanGunler;
};

// A firm or a pool to choose.
struct Secenek {
  QString ad;
  QString kod;
};

// Only for a courier firm ("kuryeFirmasi") whose courier works at a firm
// ("gorev" of kind "firma"); never fails: a failed status read gives
// nothing, a failed program read the firm without a program.
QCoro::Task<std::optional<IlkFirma>> ilkFirmaOku(QString kod, QString tel);

// The choices of the two answers: the linked firms other than the first
// one, and the pools with the package listings ("ILAN") last.
QList<Secenek> firmalarOf(const Json &cevap, const QString &ilkFirmaKodu);
QList<Secenek> havuzlarOf(const Json &cevap);

// "firma_listem": the linked firms to choose, read as above; no answer is no
// firm. An answer that is neither throws "Bağlı firmalar okunamadı.", and
// so does a failure of its own.
QCoro::Task<QList<Secenek>> bagliFirmalar(QString kod, QString ilkFirmaKodu);
// "kurye_firmasi_durumu": the pools; only the package listings when they
// cannot be read.
QCoro::Task<QList<Secenek>> havuzlar(QString kod);
// "kurye_ikinci_mesai": sends the work (`tur`, `veri`) to `hedef`; a refusal
// reaches the caller.
QCoro::Task<> gonder(QString kod, QString hedef, QString tel, QString tur, Json veri);

}  // namespace calisan_ek_mesai
