-- Layout 1 of the hosted online services: accounts, their platform links, one-time platform grants,
-- sessions and documents, with one function for each call the game makes. `services init` runs the
-- steps of this folder in order inside one transaction, each once, and records the last one in
-- vellumcairn.schema_version. A later step adds what it needs in a file of its own (002_..., and so
-- on); a step that is already applied is never run again, so never edit one that has shipped.
--
-- Every table is the operator's. The login role vellumcairn_player has no right on any of them: it
-- may only execute the functions granted to it at the end of a step. Those functions are SECURITY
-- DEFINER with a fixed search_path, and every name and value reaches them as a bound parameter.

CREATE TABLE vellumcairn.accounts (
    uid          text COLLATE "C" PRIMARY KEY,
    display_name text NOT NULL,
    anonymous    boolean NOT NULL,
    created_at   timestamptz NOT NULL DEFAULT now()
);

-- A platform player (the provider's own player id) belongs to at most one account.
CREATE TABLE vellumcairn.links (
    provider  text NOT NULL CHECK (provider IN ('play-games', 'game-center')),
    player_id text NOT NULL,
    uid       text COLLATE "C" NOT NULL REFERENCES vellumcairn.accounts (uid),
    PRIMARY KEY (provider, player_id)
);
CREATE INDEX links_by_uid ON vellumcairn.links (uid);

-- One-time proofs that a platform player signed in on a device; only their hash is kept.
CREATE TABLE vellumcairn.grants (
    token_hash   bytea PRIMARY KEY,
    provider     text NOT NULL,
    player_id    text NOT NULL,
    display_name text NOT NULL,
    expires_at   timestamptz NOT NULL
);

-- What a signed-in device holds: the secret is never stored, only its hash.
CREATE TABLE vellumcairn.sessions (
    token_hash bytea PRIMARY KEY,
    uid        text COLLATE "C" NOT NULL REFERENCES vellumcairn.accounts (uid),
    expires_at timestamptz NOT NULL
);
CREATE INDEX sessions_by_uid ON vellumcairn.sessions (uid);

-- A document's fields in their order: a JSON array of [name, kind, value], kind one of null, bool,
-- int, double, text. A double that JSON cannot hold is kept as the text NaN, Infinity or -Infinity.
CREATE TABLE vellumcairn.documents (
    collection text COLLATE "C" NOT NULL,
    id         text COLLATE "C" NOT NULL,
    fields     jsonb NOT NULL,
    written_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (collection, id)
);

-- ---- helpers of the functions below (not callable by players) ----

-- Plain expressions (no subquery), so that the planner inlines them into the index and the query:
-- a call per row of a large table costs next to nothing. Strict, so that a field is not unwrapped
-- into its parts.
CREATE FUNCTION vellumcairn.field_of(fields jsonb, name text) RETURNS jsonb
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.jsonb_path_query_first(fields, 'strict $[*] ? (@[0] == $name)',
                                               pg_catalog.jsonb_build_object('name', name), true) $$;

-- The order of a query: by kind first (null, truth values, numbers, texts), then by value; an absent
-- field gives NULL everywhere, and the query leaves such documents out.
CREATE FUNCTION vellumcairn.sort_rank(fields jsonb, name text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT CASE vellumcairn.field_of(fields, name) ->> 1
                 WHEN 'null' THEN 0 WHEN 'bool' THEN 1 WHEN 'int' THEN 2 WHEN 'double' THEN 2 WHEN 'text' THEN 3
             END $$;

CREATE FUNCTION vellumcairn.sort_number(fields jsonb, name text) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT CASE vellumcairn.field_of(fields, name) ->> 1
                 WHEN 'bool' THEN CASE WHEN (vellumcairn.field_of(fields, name) -> 2)::boolean THEN 1 ELSE 0 END
                 WHEN 'int' THEN (vellumcairn.field_of(fields, name) ->> 2)::numeric
                 WHEN 'double' THEN (vellumcairn.field_of(fields, name) ->> 2)::numeric
             END $$;

CREATE FUNCTION vellumcairn.sort_text(fields jsonb, name text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT CASE vellumcairn.field_of(fields, name) ->> 1 WHEN 'text' THEN vellumcairn.field_of(fields, name) ->> 2 END $$;

-- The ranking's query (stage descending, then time ascending, ten rows) walks this index and stops.
CREATE INDEX documents_ranking_order ON vellumcairn.documents (
    vellumcairn.sort_rank(fields, 'stage') DESC NULLS LAST,
    vellumcairn.sort_number(fields, 'stage') DESC NULLS LAST,
    (vellumcairn.sort_text(fields, 'stage') COLLATE "C") DESC NULLS LAST,
    vellumcairn.sort_rank(fields, 'time') ASC NULLS LAST,
    vellumcairn.sort_number(fields, 'time') ASC NULLS LAST,
    (vellumcairn.sort_text(fields, 'time') COLLATE "C") ASC NULLS LAST,
    id ASC
) WHERE collection = 'rank';

CREATE FUNCTION vellumcairn.hash_of(secret text) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pg_catalog.sha256(pg_catalog.convert_to(secret, 'UTF8')) $$;

-- n characters of [A-Za-z0-9] from the server's strong random source (gen_random_uuid), without
-- the bias of a plain modulo: bytes of 248 and above are skipped.
CREATE FUNCTION vellumcairn.random_text(n integer) RETURNS text
LANGUAGE plpgsql VOLATILE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    alphabet constant text := 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
    made text := '';
    pool bytea;
    b integer;
BEGIN
    WHILE length(made) < n LOOP
        pool := sha256(convert_to(gen_random_uuid()::text || gen_random_uuid()::text, 'UTF8'));
        FOR i IN 0 .. length(pool) - 1 LOOP
            b := get_byte(pool, i);
            IF b < 248 AND length(made) < n THEN
                made := made || substr(alphabet, b % 62 + 1, 1);
            END IF;
        END LOOP;
    END LOOP;
    RETURN made;
END $$;

-- Errors the functions raise, by SQLSTATE; the game's client maps them to its own error kinds:
--   VC401 no valid, unexpired session          VC403 the credential is unknown, used or expired
--   VC409 the platform player has another user VC410 the user has an account of that provider
--   42501 the rules refuse this write          22023 a malformed path, document or query

CREATE FUNCTION vellumcairn.check_path(collection text, id text) RETURNS void
LANGUAGE plpgsql IMMUTABLE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    part text;
BEGIN
    FOREACH part IN ARRAY ARRAY[collection, id] LOOP
        IF part IS NULL OR part = '' OR octet_length(part) > 1500 OR strpos(part, '/') > 0
           OR part = '.' OR part = '..' THEN
            RAISE EXCEPTION 'a collection and a document id have 1 to 1500 bytes, no "/", and are not "." or ".."'
                USING ERRCODE = '22023';
        END IF;
    END LOOP;
END $$;

CREATE FUNCTION vellumcairn.check_fields(fields jsonb) RETURNS void
LANGUAGE plpgsql IMMUTABLE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    f jsonb;
    kind text;
    v jsonb;
    fits boolean;
    names text[] := '{}';
BEGIN
    IF fields IS NULL OR jsonb_typeof(fields) <> 'array' OR octet_length(fields::text) > 1048576 THEN
        RAISE EXCEPTION 'a document is an array of fields of at most 1 MiB' USING ERRCODE = '22023';
    END IF;
    FOR f IN SELECT e FROM jsonb_array_elements(fields) AS e LOOP
        IF jsonb_typeof(f) <> 'array' OR jsonb_array_length(f) <> 3 OR jsonb_typeof(f -> 0) <> 'string'
           OR f ->> 0 = '' OR octet_length(f ->> 0) > 1500 THEN
            RAISE EXCEPTION 'a field is [name, kind, value] with a name of 1 to 1500 bytes' USING ERRCODE = '22023';
        END IF;
        IF (f ->> 0) = ANY (names) THEN
            RAISE EXCEPTION 'a field name appears twice' USING ERRCODE = '22023';
        END IF;
        names := names || (f ->> 0);
        kind := f ->> 1;
        v := f -> 2;
        fits := CASE kind
            WHEN 'null' THEN jsonb_typeof(v) = 'null'
            WHEN 'bool' THEN jsonb_typeof(v) = 'boolean'
            WHEN 'int' THEN jsonb_typeof(v) = 'number' AND (v::text)::numeric = trunc((v::text)::numeric)
                            AND (v::text)::numeric BETWEEN -9223372036854775808 AND 9223372036854775807
            WHEN 'double' THEN jsonb_typeof(v) = 'number' OR v #>> '{}' IN ('NaN', 'Infinity', '-Infinity')
            WHEN 'text' THEN jsonb_typeof(v) = 'string'
            ELSE false
        END;
        IF NOT coalesce(fits, false) THEN
            RAISE EXCEPTION 'a field''s value does not match its kind' USING ERRCODE = '22023';
        END IF;
    END LOOP;
END $$;

-- The user a session stands for, or the refusal when it is unknown or expired.
CREATE FUNCTION vellumcairn.session_uid(session text) RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    found text;
BEGIN
    SELECT s.uid INTO found FROM sessions AS s
     WHERE s.token_hash = hash_of(coalesce(session, '')) AND s.expires_at > now();
    IF found IS NULL THEN
        RAISE EXCEPTION 'no valid session: sign in again' USING ERRCODE = 'VC401';
    END IF;
    RETURN found;
END $$;

-- A fresh session of 30 days for uid; the secret goes to the device, its hash stays here.
CREATE FUNCTION vellumcairn.open_session(for_uid text) RETURNS text
LANGUAGE plpgsql VOLATILE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    secret text := random_text(43);
BEGIN
    DELETE FROM sessions WHERE uid = for_uid AND expires_at <= now();
    INSERT INTO sessions (token_hash, uid, expires_at) VALUES (hash_of(secret), for_uid, now() + interval '30 days');
    RETURN secret;
END $$;

-- Takes a grant out (it is good once), or raises VC403.
CREATE FUNCTION vellumcairn.redeem(for_provider text, token text) RETURNS vellumcairn.grants
LANGUAGE plpgsql VOLATILE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    g grants;
BEGIN
    DELETE FROM grants WHERE expires_at <= now();
    DELETE FROM grants WHERE token_hash = hash_of(coalesce(token, '')) AND provider = for_provider RETURNING * INTO g;
    IF g.token_hash IS NULL THEN
        RAISE EXCEPTION 'the credential is unknown, used or expired' USING ERRCODE = 'VC403';
    END IF;
    RETURN g;
END $$;

CREATE FUNCTION vellumcairn.fresh_uid() RETURNS text
LANGUAGE plpgsql VOLATILE
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    candidate text;
BEGIN
    -- 28 characters of 62: a clash is practically impossible, but an existing id is never reused.
    LOOP
        candidate := random_text(28);
        EXIT WHEN NOT EXISTS (SELECT 1 FROM accounts WHERE uid = candidate);
    END LOOP;
    RETURN candidate;
END $$;

-- ---- the calls of the game ----

-- What every sign-in answers: the session for the device and the user.
CREATE TYPE vellumcairn.signed_in AS (session text, uid text, display_name text, anonymous boolean, providers text[]);

CREATE FUNCTION vellumcairn.user_of(for_uid text, session text) RETURNS vellumcairn.signed_in
LANGUAGE sql STABLE
SET search_path = vellumcairn, pg_temp
AS $$
    SELECT session, a.uid::text, a.display_name, a.anonymous,
           coalesce((SELECT array_agg(l.provider ORDER BY l.provider) FROM links AS l WHERE l.uid = a.uid), '{}')
      FROM accounts AS a WHERE a.uid = for_uid
$$;

-- The layout of this database, for the client's readiness check.
CREATE FUNCTION vellumcairn.schema_layout() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$ SELECT max(version) FROM schema_version $$;

-- A guest: the same one again while the device's previous session is valid and still a guest's,
-- otherwise a new anonymous account.
CREATE FUNCTION vellumcairn.sign_in_anonymously(previous_session text) RETURNS vellumcairn.signed_in
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    known text;
    new_uid text;
BEGIN
    SELECT s.uid INTO known FROM sessions AS s JOIN accounts AS a ON a.uid = s.uid
     WHERE s.token_hash = hash_of(coalesce(previous_session, '')) AND s.expires_at > now() AND a.anonymous;
    IF known IS NOT NULL THEN
        DELETE FROM sessions WHERE token_hash = hash_of(previous_session);
        RETURN user_of(known, open_session(known));
    END IF;
    new_uid := fresh_uid();
    INSERT INTO accounts (uid, display_name, anonymous) VALUES (new_uid, '', true);
    RETURN user_of(new_uid, open_session(new_uid));
END $$;

-- Stands in for the platform here: records that this device's platform player signed in and
-- answers a one-time code for it, good for 10 minutes. See the README's trust model.
CREATE FUNCTION vellumcairn.issue_platform_grant(for_provider text, player_id text, display_name text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    token text := random_text(40);
BEGIN
    IF for_provider IS NULL OR for_provider NOT IN ('play-games', 'game-center') OR coalesce(player_id, '') = ''
       OR octet_length(player_id) > 1500 OR octet_length(coalesce(display_name, '')) > 1500 THEN
        RAISE EXCEPTION 'a grant names a provider and a player of 1 to 1500 bytes' USING ERRCODE = '22023';
    END IF;
    INSERT INTO grants (token_hash, provider, player_id, display_name, expires_at)
    VALUES (hash_of(token), for_provider, player_id, coalesce(display_name, ''), now() + interval '10 minutes');
    RETURN token;
END $$;

CREATE FUNCTION vellumcairn.sign_in_with_credential(for_provider text, token text) RETURNS vellumcairn.signed_in
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    g grants := redeem(for_provider, token);
    owner text;
BEGIN
    SELECT l.uid INTO owner FROM links AS l WHERE l.provider = g.provider AND l.player_id = g.player_id FOR UPDATE;
    IF owner IS NULL THEN
        owner := fresh_uid();
        INSERT INTO accounts (uid, display_name, anonymous) VALUES (owner, g.display_name, false);
        INSERT INTO links (provider, player_id, uid) VALUES (g.provider, g.player_id, owner);
    ELSE
        UPDATE accounts SET display_name = g.display_name, anonymous = false WHERE uid = owner;
    END IF;
    RETURN user_of(owner, open_session(owner));
END $$;

CREATE FUNCTION vellumcairn.link_with_credential(session text, for_provider text, token text)
    RETURNS vellumcairn.signed_in
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    me text := session_uid(session);
    g grants := redeem(for_provider, token);
    owner text;
BEGIN
    SELECT l.uid INTO owner FROM links AS l WHERE l.provider = g.provider AND l.player_id = g.player_id;
    IF owner IS NOT NULL AND owner <> me THEN
        RAISE EXCEPTION 'this platform account belongs to another user' USING ERRCODE = 'VC409';
    END IF;
    IF owner IS NOT NULL OR EXISTS (SELECT 1 FROM links AS l WHERE l.uid = me AND l.provider = g.provider) THEN
        RAISE EXCEPTION 'the user has an account of this platform already' USING ERRCODE = 'VC410';
    END IF;
    INSERT INTO links (provider, player_id, uid) VALUES (g.provider, g.player_id, me);
    UPDATE accounts SET display_name = g.display_name, anonymous = false WHERE uid = me;
    RETURN user_of(me, session);
END $$;

-- The user behind a session the device kept from an earlier run.
CREATE FUNCTION vellumcairn.resume_session(session text) RETURNS vellumcairn.signed_in
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$ BEGIN RETURN user_of(session_uid(session), session); END $$;

-- Reads are open to every player.
CREATE FUNCTION vellumcairn.get_document(collection text, id text, OUT present boolean, OUT fields jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
BEGIN
    PERFORM check_path(collection, id);
    SELECT d.fields INTO fields FROM documents AS d WHERE d.collection = get_document.collection AND d.id = get_document.id;
    present := fields IS NOT NULL;
END $$;

-- The rules: a valid, unexpired session; only the session's own user id as the document id; never
-- in the collections the back office keeps.
CREATE FUNCTION vellumcairn.set_document(session text, collection text, id text, fields jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    me text;
BEGIN
    PERFORM check_path(collection, id);
    PERFORM check_fields(fields);
    me := session_uid(session);
    IF collection IN ('banned', 'version') THEN
        RAISE EXCEPTION 'this collection is kept by the back office' USING ERRCODE = '42501';
    END IF;
    IF id <> me THEN
        RAISE EXCEPTION 'a player writes only its own documents' USING ERRCODE = '42501';
    END IF;
    INSERT INTO documents AS d (collection, id, fields, written_at)
    VALUES (set_document.collection, set_document.id, set_document.fields, now())
    ON CONFLICT ON CONSTRAINT documents_pkey DO UPDATE SET fields = excluded.fields, written_at = excluded.written_at;
END $$;

-- The documents of a collection that have every ordered field, in that order, ties by id, at most
-- max_rows (0: all). The text of the statement depends only on how many fields there are and their
-- directions; the collection, the names and the limit are bound, so the planner sees their values and
-- the ranking's query finds its index.
CREATE FUNCTION vellumcairn.query_documents(collection text, names text[], descending boolean[], max_rows integer)
    RETURNS TABLE (id text, fields jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = vellumcairn, pg_temp
AS $$
DECLARE
    n integer := coalesce(cardinality(names), 0);
    statement text := 'SELECT d.id::text, d.fields FROM vellumcairn.documents AS d WHERE d.collection = $1';
    ordering text := '';
    dir text;
BEGIN
    PERFORM check_path(collection, 'x');
    IF n > 4 OR n <> coalesce(cardinality(descending), 0) OR max_rows IS NULL OR max_rows < 0
       OR EXISTS (SELECT 1 FROM unnest(names) AS u WHERE coalesce(u, '') = '') THEN
        RAISE EXCEPTION 'a query orders by 0 to 4 named fields with a direction each and a limit of 0 or more'
            USING ERRCODE = '22023';
    END IF;
    FOR i IN 1 .. n LOOP
        dir := CASE WHEN descending[i] THEN ' DESC NULLS LAST' ELSE ' ASC NULLS LAST' END;
        statement := statement || pg_catalog.format(' AND vellumcairn.sort_rank(d.fields, $%s) IS NOT NULL', i + 1);
        ordering := ordering || pg_catalog.format(
            'vellumcairn.sort_rank(d.fields, $%1$s)%2$s, vellumcairn.sort_number(d.fields, $%1$s)%2$s, '
            '(vellumcairn.sort_text(d.fields, $%1$s) COLLATE "C")%2$s, ', i + 1, dir);
    END LOOP;
    statement := statement || ' ORDER BY ' || ordering || 'd.id ASC LIMIT $6';
    RETURN QUERY EXECUTE statement USING collection, names[1], names[2], names[3], names[4], nullif(max_rows, 0);
END $$;

-- ---- rights: the player role calls these, and nothing else ----

REVOKE ALL ON ALL TABLES IN SCHEMA vellumcairn FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA vellumcairn FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
    vellumcairn.schema_layout(),
    vellumcairn.sign_in_anonymously(text),
    vellumcairn.issue_platform_grant(text, text, text),
    vellumcairn.sign_in_with_credential(text, text),
    vellumcairn.link_with_credential(text, text, text),
    vellumcairn.resume_session(text),
    vellumcairn.get_document(text, text),
    vellumcairn.set_document(text, text, text, jsonb),
    vellumcairn.query_documents(text, text[], boolean[], integer)
TO vellumcairn_player;
