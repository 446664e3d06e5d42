/* A stand-in for the record manager's client library, for the tests of the
 * local P3 import: it exports BTRCALLID and serves tables from files of a
 * simple format of its own (a 4096-byte header with a magic text, the record
 * length and count, then the records in key-0 order), and records each call.
 * The tests steer it through the fake_btrieve_* functions. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FAKE_HEADER_BYTES 4096
#define FAKE_MAX_HANDLES 64
#define FAKE_MAX_CALLS 4096
static const char fake_magic[12] = "TVXFAKEBTRV1";

/* One open table, read whole into memory. The slot owns `records` until close or reset frees them,
   and `next` is the index that operation 6 will read. */
struct fake_table {
  int used;
  unsigned char* records;
  uint32_t record_length;
  uint32_t count;
  uint32_t next;
};

struct fake_call {
  int operation;
  int status;
};

static struct fake_table fake_tables[FAKE_MAX_HANDLES];
static struct fake_call fake_calls[FAKE_MAX_CALLS];
static int fake_call_count;
static int fake_version_status;
static int fake_failing_status;
/* Counts down the reads left before the failing one; -1 means none is planned. Static storage
   starts it at 0, which would already hit the first read, so fake_btrieve_reset has to run before
   any table is read. */
static int fake_failing_after;
static unsigned char fake_last_client[16];
static char fake_last_open[256];

/* Frees the records before the slots are zeroed, since the memset drops the pointers. Position
   blocks handed out earlier then find no used slot. */
void fake_btrieve_reset(void) {
  for (int i = 0; i < FAKE_MAX_HANDLES; ++i) {
    free(fake_tables[i].records);
  }
  memset(fake_tables, 0, sizeof fake_tables);
  fake_call_count = 0;
  fake_version_status = 0;
  fake_failing_status = 0;
  fake_failing_after = -1;
  memset(fake_last_client, 0, sizeof fake_last_client);
  fake_last_open[0] = 0;
}

void fake_btrieve_set_version_status(int status) { fake_version_status = status; }
/* The n-th record read from now on (0 the next) answers `status` instead. */
void fake_btrieve_fail_read(int after, int status) {
  fake_failing_after = after;
  fake_failing_status = status;
}
int fake_btrieve_call_count(void) { return fake_call_count; }
int fake_btrieve_call_operation(int index) { return index < fake_call_count ? fake_calls[index].operation : -1; }
int fake_btrieve_call_status(int index) { return index < fake_call_count ? fake_calls[index].status : -1; }
void fake_btrieve_last_client(unsigned char* out) { memcpy(out, fake_last_client, 16); }
const char* fake_btrieve_last_open(void) { return fake_last_open; }
int fake_btrieve_open_tables(void) {
  int open = 0;
  for (int i = 0; i < FAKE_MAX_HANDLES; ++i) {
    /* `used` is 0 or 1, so the sum is the number of open tables. */
    open += fake_tables[i].used;
  }
  return open;
}

/* Hands the status back so that a caller can log and answer in one expression. Calls past the
   4096th are still answered but no longer logged. */
static int fake_record(int operation, int status) {
  if (fake_call_count < FAKE_MAX_CALLS) {
    fake_calls[fake_call_count].operation = operation;
    fake_calls[fake_call_count].status = status;
    ++fake_call_count;
  }
  return status;
}

/* The first four bytes of the position block hold the slot number plus one, so a zeroed block
   means no table. */
static struct fake_table* fake_table_of(const void* position) {
  uint32_t index = 0;
  memcpy(&index, position, sizeof index);
  if (index == 0 || index > FAKE_MAX_HANDLES || !fake_tables[index - 1].used) {
    return NULL;
  }
  return &fake_tables[index - 1];
}

static uint32_t fake_u32(const unsigned char* bytes) {
  return (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[3] << 24);
}

static int fake_open(unsigned char* position, const char* path) {
  /* Noted before fopen, so failed opens show up too; paths over 255 characters are cut. */
  snprintf(fake_last_open, sizeof fake_last_open, "%s", path);
  FILE* file = fopen(path, "rb");
  if (file == NULL) {
    return 12;
  }
  unsigned char header[FAKE_HEADER_BYTES];
  if (fread(header, 1, sizeof header, file) != sizeof header || memcmp(header, fake_magic, sizeof fake_magic) != 0) {
    fclose(file);
    return 30;
  }
  const uint32_t length = fake_u32(header + 16);
  const uint32_t count = fake_u32(header + 20);
  /* The extra byte keeps the size above zero for an empty table, where malloc(0) could return NULL
     and look like a failure. */
  unsigned char* records = malloc((size_t)length * count + 1);
  if (records == NULL || fread(records, 1, (size_t)length * count, file) != (size_t)length * count) {
    free(records);
    fclose(file);
    return 2;
  }
  fclose(file);
  for (uint32_t i = 0; i < FAKE_MAX_HANDLES; ++i) {
    if (!fake_tables[i].used) {
      fake_tables[i].used = 1;
      fake_tables[i].records = records;
      fake_tables[i].record_length = length;
      fake_tables[i].count = count;
      fake_tables[i].next = 0;
      const uint32_t index = i + 1;
      memcpy(position, &index, sizeof index);
      return 0;
    }
  }
  /* All 64 slots are taken, so no table owns the records and they are freed here. */
  free(records);
  return 86;
}

static int fake_read(struct fake_table* table, uint32_t index, void* data, uint32_t* length) {
  /* Tested before the planned failure, so a read past the end does not use up the countdown. */
  if (index >= table->count) {
    return 9;
  }
  /* With fake_btrieve_fail_read(2, s) two reads succeed while the counter goes 2, 1, 0; the third
     answers s and disarms it. `next` has not moved, so a following operation 6 tries the same
     record again. */
  if (fake_failing_after == 0) {
    fake_failing_after = -1;
    return fake_failing_status;
  }
  if (fake_failing_after > 0) {
    --fake_failing_after;
  }
  if (table->record_length > *length) {
    return 22;
  }
  memcpy(data, table->records + (size_t)index * table->record_length, table->record_length);
  *length = table->record_length;
  /* Operations 5 and 12 set this as well, so operation 6 continues behind the record they found. */
  table->next = index + 1;
  return 0;
}

int16_t BTRCALLID(uint16_t operation, void* position, void* data, uint32_t* length, void* key, uint8_t key_length,
                  int8_t key_number, void* client) {
  (void)key_length;
  (void)key_number;
  if (client != NULL) {
    memcpy(fake_last_client, client, 16);
  }
  unsigned char* block = position;
  struct fake_table* table = fake_table_of(block);
  switch (operation) {
  case 0:
    return (int16_t)fake_record(operation, fake_open(block, (const char*)key));
  case 1:
    if (table == NULL) {
      return (int16_t)fake_record(operation, 3);
    }
    free(table->records);
    memset(table, 0, sizeof *table);
    /* Clears the slot number in the caller's block, so using it again answers 3. */
    memset(block, 0, 4);
    return (int16_t)fake_record(operation, 0);
  case 5:
    if (table == NULL) {
      return (int16_t)fake_record(operation, 3);
    }
    for (uint32_t i = 0; i < table->count; ++i) {
      /* Compares the first eight bytes of the records in file order and takes the first match.
         Shorter records are passed over, as the comparison would run beyond them. */
      if (table->record_length >= 8 && memcmp(table->records + (size_t)i * table->record_length, key, 8) == 0) {
        return (int16_t)fake_record(operation, fake_read(table, i, data, length));
      }
    }
    return (int16_t)fake_record(operation, 4);
  case 6:
    return (int16_t)fake_record(operation, table == NULL ? 3 : fake_read(table, table->next, data, length));
  case 12:
    return (int16_t)fake_record(operation, table == NULL ? 3 : fake_read(table, 0, data, length));
  case 15: {
    if (table == NULL) {
      return (int16_t)fake_record(operation, 3);
    }
    unsigned char* stat = data;
    memset(stat, 0, *length < 281 ? *length : 281);
    /* The record length goes out low byte first: 300 would become 44 and 1. */
    stat[0] = (unsigned char)table->record_length;
    stat[1] = (unsigned char)(table->record_length >> 8);
    stat[2] = 0;
    stat[3] = 4;
    memcpy(stat + 6, &table->count, 4);
    return (int16_t)fake_record(operation, 0);
  }
  case 25:
    return (int16_t)fake_record(operation, 0);
  case 26:
    /* The version data is filled in whatever status the test has set. */
    memset(data, 0, *length < 15 ? *length : 15);
    if (*length >= 2) {
      ((unsigned char*)data)[0] = 9;
    }
    return (int16_t)fake_record(operation, fake_version_status);
  default:
    return (int16_t)fake_record(operation, 1);
  }
}
