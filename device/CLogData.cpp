/*
 * Builds a record's kind and its fields in the order they are added. Text is copied into
 * std::string, so the caller's pointers are not kept.
 */
#include "device/CLogData.h"

CLogData::CLogData(const char* kind)
{
    m_record.kind = kind;
}

CLogData::~CLogData() = default;

void CLogData::AddNumber(const char* name, int64_t value)
{
    device::ActivityLogField f;
    f.name = name;
    f.isText = false;
    f.number = value;
    m_record.fields.push_back(std::move(f));
}

void CLogData::AddText(const char* name, const char* text)
{
    device::ActivityLogField f;
    f.name = name;
    f.isText = true;
    f.text = text ? text : "";
    m_record.fields.push_back(std::move(f));
}
