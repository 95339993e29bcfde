-- Layout 2: the analytics events of every player. A device sends the lines of its outbox
-- (analytics.jsonl) in batches through store_events; each event id is kept once, so a batch sent
-- again after its answer was lost stores nothing twice.
--
-- The events are the operator's: the player role has no right on either table, only on
-- store_events, which stores under the user of the session it is given and never reads back.

-- One row per event: whose it is (the session's user), its id (made once on the device), its name,
-- when the server stored it, and its parameters in their order as a JSON array of
-- [name, kind, value], kind "text" or "int". `seq` gives the order the events were stored in: within
-- a batch the order of the device's file. Partitioned by the UTC day of `received_at`; a day's
-- partition is made by the first batch of that day, and an old day is dropped whole.
CREATE SEQUENCE vellumcairn.events_seq;
CREATE TABLE vellumcairn.events (
    seq         bigint NOT NULL DEFAULT nextval('vellumcairn.events_seq'),
    uid         text COLLATE "C" NOT NULL,
    event_id    uuid NOT NULL,
    name        text NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now(),
    params      jsonb NOT NULL
) PARTITION BY RANGE (received_at);
CREATE INDEX events_by_seq ON vellumcairn.events (seq);
CREATE INDEX events_by_name ON vellumcairn.events (name, seq);

-- Every event id stored, whatever its day: a unique key across the partitions, which the partitioned
-- table cannot have itself (its keys must contain the day). Dropping a day may delete its ids here.
CREATE TABLE vellumcairn.event_ids (
    event_id    uuid PRIMARY KEY,
    received_at timestamptz NOT NULL DEFAULT now()
);

-- Makes the partition of the day of `at` unless it exists. Two batches of a new day at once: the
-- second finds the partition made and goes on.
CREATE FUNCTION vellumcairn.events_partition_for(at timestamptz) RETURNS void
LANGUAGE plpgsql VOLATILE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    day date := (at AT TIME ZONE 'UTC')::date;
    part text := 'events_' || to_char(day, 'YYYYMMDD');
BEGIN
    IF to_regclass('vellumcairn.' || part) IS NOT NULL THEN
        RETURN;
    END IF;
    BEGIN
        EXECUTE format('CREATE TABLE vellumcairn.%I PARTITION OF vellumcairn.events FOR VALUES FROM (%L) TO (%L)',
                       part, day::timestamp AT TIME ZONE 'UTC', (day + 1)::timestamp AT TIME ZONE 'UTC');
        EXECUTE format('REVOKE ALL ON vellumcairn.%I FROM PUBLIC', part);
    EXCEPTION WHEN duplicate_table OR unique_violation THEN
        NULL;
    END;
END $$;

-- A batch as the device sends it: an array of 1 to 500 objects {"id": 32 lowercase hex digits,
-- "name": text of 1 to 200 bytes, "params": [[name, "text"|"int", value], ...] (at most 64)}, at most
-- 1 MiB in all. Anything else is refused whole (22023), so a refused batch stores nothing.
CREATE FUNCTION vellumcairn.check_events(batch jsonb) RETURNS void
LANGUAGE plpgsql IMMUTABLE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    e jsonb;
    p jsonb;
    fits boolean;
BEGIN
    IF batch IS NULL OR jsonb_typeof(batch) <> 'array' OR jsonb_array_length(batch) NOT BETWEEN 1 AND 500
       OR octet_length(batch::text) > 1048576 THEN
        RAISE EXCEPTION 'a batch is an array of 1 to 500 events of at most 1 MiB' USING ERRCODE = '22023';
    END IF;
    FOR e IN SELECT x FROM jsonb_array_elements(batch) AS x LOOP
        IF jsonb_typeof(e) <> 'object' OR jsonb_typeof(e -> 'id') IS DISTINCT FROM 'string'
           OR (e ->> 'id') !~ '^[0-9a-f]{32}$' OR jsonb_typeof(e -> 'name') IS DISTINCT FROM 'string'
           OR octet_length(e ->> 'name') NOT BETWEEN 1 AND 200
           OR jsonb_typeof(e -> 'params') IS DISTINCT FROM 'array' OR jsonb_array_length(e -> 'params') > 64 THEN
            RAISE EXCEPTION 'an event has an id of 32 hexadecimal digits, a name of 1 to 200 bytes and at most 64 parameters'
                USING ERRCODE = '22023';
        END IF;
        FOR p IN SELECT x FROM jsonb_array_elements(e -> 'params') AS x LOOP
            fits := jsonb_typeof(p) = 'array' AND jsonb_array_length(p) = 3 AND jsonb_typeof(p -> 0) = 'string'
                    AND octet_length(p ->> 0) BETWEEN 1 AND 200
                    AND CASE p ->> 1
                            WHEN 'text' THEN jsonb_typeof(p -> 2) = 'string'
                            WHEN 'int' THEN jsonb_typeof(p -> 2) = 'number'
                                            AND (p ->> 2)::numeric = trunc((p ->> 2)::numeric)
                                            AND (p ->> 2)::numeric BETWEEN -9223372036854775808 AND 9223372036854775807
                            ELSE false
                        END;
            IF NOT coalesce(fits, false) THEN
                RAISE EXCEPTION 'a parameter is [name, "text" or "int", a value of that kind]' USING ERRCODE = '22023';
            END IF;
        END LOOP;
    END LOOP;
END $$;

-- Stores a batch under the session's user, in the batch's order, each event id once: ids already
-- stored (the batch came again) and repeats within the batch are left out. Answers how many were new.
CREATE FUNCTION vellumcairn.store_events(session text, batch jsonb) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    me text := session_uid(session);
    stored integer;
BEGIN
    PERFORM check_events(batch);
    PERFORM events_partition_for(now());
    WITH incoming AS (
        SELECT DISTINCT ON (x ->> 'id') (x ->> 'id')::uuid AS event_id, x ->> 'name' AS name, x -> 'params' AS params, n
          FROM jsonb_array_elements(batch) WITH ORDINALITY AS b(x, n)
         ORDER BY x ->> 'id', n
    ), fresh AS (
        INSERT INTO event_ids (event_id) SELECT i.event_id FROM incoming AS i
        ON CONFLICT DO NOTHING
        RETURNING event_ids.event_id
    )
    INSERT INTO events (uid, event_id, name, params)
    SELECT me, i.event_id, i.name, i.params
      FROM incoming AS i JOIN fresh AS f ON f.event_id = i.event_id
     ORDER BY i.n;
    GET DIAGNOSTICS stored = ROW_COUNT;
    RETURN stored;
END $$;

-- ---- rights: the player role stores events, and reads none ----

REVOKE ALL ON vellumcairn.events, vellumcairn.event_ids FROM PUBLIC;
REVOKE ALL ON SEQUENCE vellumcairn.events_seq FROM PUBLIC;
REVOKE ALL ON FUNCTION vellumcairn.events_partition_for(timestamptz), vellumcairn.check_events(jsonb),
    vellumcairn.store_events(text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION vellumcairn.store_events(text, jsonb) TO vellumcairn_player;
