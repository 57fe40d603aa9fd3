// The signed download address of a file kept in one of the backend's storage
// buckets (a rental contract, a fuel receipt): the read every screen that
// shows such a file shares.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace dosya_adresi {

// A signed download address of `yol` in the bucket `kova`, valid for
// `sureSn` seconds; nothing on any failure (also without a signed-in client).
QCoro::Task<std::optional<QString>> imzali(QString kova, QString yol, int sureSn = 600);

}  // namespace dosya_adresi
