/*
 * Builds a task item from its row of table TaskWupin, opening a database connection for the call
 * and handing over a new record.
 */
#include "data/FTaskWupin.h"

#include "data/SQLiteHelper.h"
#include "data/Singleton.h"

FTaskWupin& FTaskWupin::GO() { return Singleton<FTaskWupin>::Get(); }

Sp<DTaskWupin> FTaskWupin::SCTaskWupin(int zid) {
    SQLiteHelper db;
    auto v = std::make_shared<DTaskWupin>();
    v->Zid = zid;
    v->Name = db.QueryString("TaskWupin", "Name", zid);
    v->Miaoshu = db.QueryString("TaskWupin", "Miaoshu", zid);
    db.SQLiteClose();
    return v;
}
